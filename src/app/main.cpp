// The garagem program. Log lines go to stderr so that stdout carries only the session's account.
#include "app/HeapReserve.h"
#include "app/Program.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    app::HeapReserve::prepare(32u << 20);
    spdlog::set_default_logger(spdlog::stderr_color_mt("garagem"));
    spdlog::set_pattern("[%l] %v");
    return app::runProgram(argc, argv, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0);
}
