#pragma once
// What the machine the game runs on offers: its memory and its processors. Read from the operating
// system; a test may stand in other figures (an override of 0 or less goes back to the machine's).
namespace eng::SystemInfo {

// Physical memory in megabytes.
int systemMemorySize();
// Logical processors (at least 1).
int processorCount();

void overrideSystemMemorySize(int megabytes);
void overrideProcessorCount(int count);

}  // namespace eng::SystemInfo
