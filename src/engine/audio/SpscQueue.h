#pragma once
// A single-producer, single-consumer queue of fixed capacity without locks or allocation after
// construction: the game thread pushes, the audio thread pops. Capacity is a power of two. The
// slots are raw storage, written only when pushed to, so a queue nobody fills costs no memory
// traffic (the mixer's is some 400 KB, most of which a start never reaches).
#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace eng {

template <class T, size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "items are copied in and out as bytes");

public:
    // Producer side. False when the queue is full.
    bool push(const T& item) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
        std::memcpy(&items_[(tail & (Capacity - 1)) * sizeof(T)], &item, sizeof(T));
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    // Consumer side. False when the queue is empty.
    bool pop(T& item) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        std::memcpy(&item, &items_[(head & (Capacity - 1)) * sizeof(T)], sizeof(T));
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    alignas(T) unsigned char items_[sizeof(T) * Capacity];
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace eng
