// SPDX-License-Identifier: GPL-3.0-or-later
// The message loop's cost: a message round trip (PostMessage, then GetMessage and
// DispatchMessage) against a plain queue of calls, and the processor time an idle program
// uses while its window waits for a 60 s timer.
//
// Usage: bench_message_loop [idle seconds, default 3]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>

#include "platform/window/application.h"
#include "platform/window/user.h"

namespace {

constexpr UINT Ping = 0x0401;
constexpr int RoundTrips = 200000;

long handled = 0;

LRESULT BenchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == Ping) {
        handled += static_cast<long>(wParam);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

double Seconds(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

// The baseline: the same work as a message, through a queue of plain records and a call
// through a function pointer.
double BaselineRoundTrips(HWND window) {
    struct Queued {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::deque<Queued> queue;
    WNDPROC procedure = BenchProcedure;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < RoundTrips; ++i) {
        queue.push_back(Queued{window, Ping, 1, 0});
        Queued next = queue.front();
        queue.pop_front();
        procedure(next.window, next.message, next.wParam, next.lParam);
    }
    return Seconds(std::chrono::steady_clock::now() - start);
}

double LoopRoundTrips(HWND window) {
    MSG message;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < RoundTrips; ++i) {
        PostMessage(window, Ping, 1, 0);
        GetMessage(&message, nullptr, 0, 0);
        DispatchMessage(&message);
    }
    return Seconds(std::chrono::steady_clock::now() - start);
}

// Runs the loop with only a 60 s timer set until a one-shot timer ends it; gives the
// processor seconds used.
double IdleProcessorSeconds(HWND window, int seconds) {
    SetTimer(window, 102, 60000, nullptr);
    SetTimer(window, 1, static_cast<DWORD>(seconds) * 1000, nullptr);
    std::clock_t before = std::clock();
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        if (message.message == WM_TIMER && message.wParam == 1) {
            break;
        }
        DispatchMessage(&message);
    }
    std::clock_t after = std::clock();
    KillTimer(window, 1);
    KillTimer(window, 102);
    return static_cast<double>(after - before) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
    int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 3;
    if (idleSeconds <= 0) {
        std::fprintf(stderr, "bench_message_loop: idle seconds must be a positive number\n");
        return 2;
    }
    StartPlatform(argc, argv);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = BenchProcedure;
    windowClass.lpszClassName = "Bench";
    RegisterClass(&windowClass);
    HWND window = CreateWindow("Bench", "Bench", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);

    double baseline = BaselineRoundTrips(window);
    double loop = LoopRoundTrips(window);
    std::printf("message round trip: %.3f us (baseline queue and call %.4f us): %.0fx\n",
                loop / RoundTrips * 1e6, baseline / RoundTrips * 1e6, loop / baseline);

    double idle = IdleProcessorSeconds(window, idleSeconds);
    std::printf("idle with a 60 s timer: %.1f ms processor time over %d s (%.3f%% of one core)\n",
                idle * 1000, idleSeconds, idle / idleSeconds * 100);
    DestroyWindow(window);
    return handled == 2L * RoundTrips ? 0 : 1;
}
