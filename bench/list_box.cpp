// SPDX-License-Identifier: GPL-3.0-or-later
// The list box with 100,000 rows as the program fills it: inserting them (each at the top, as
// the start-up load does, once alone and once each followed by selecting it), the first drawing,
// drawing again where the selection moves, rewriting a row in the middle, and reading every row
// back, with the heap and resident set that the rows take. The insert is put against the least any
// list of these texts does (copying them into a vector of strings, in the same run). No goal of its
// own: the memory per entry counts in the start-up benchmark.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/watch_list_bench.h"
#include "platform/testing/test_seam.h"
#include "platform/window/user.h"

namespace {

constexpr int kRows = 100'000;
constexpr int kDraws = 200;
constexpr int kRewrites = 1'000;

// A row as the program shows one: the path, padded, then the stamp text.
std::string RowText(int row) {
    std::string text =
        "/home/someone/documents/reports/watched-document-" + std::to_string(row) + ".txt";
    text.resize(72, ' ');
    return text + "  03/14/2024 09:26:52";
}

void InsertRow(int at, const std::string& text) {
    SendMessage(EntryListBox, LB_INSERTSTRING, static_cast<WPARAM>(at),
                reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string configHome = StartWithOwnConfigHome(argc, argv, "ondrel-bench-config-XXXXXX");
    MakeProgramWindows("OndrelListBoxBench");
    ShowWindow(MainWindow, SW_SHOWNORMAL);
    RunUntilIdle();
    std::vector<std::string> texts;
    for (int row = 0; row < kRows; ++row) {
        texts.push_back(RowText(row));
    }

    const long heapBefore = HeapInUse();
    const long residentBefore = ResidentBytes();
    const double insertSeconds = SecondsOf([&] {
        // Each at the top, as the start-up load puts them.
        for (int row = kRows; row-- > 0;) {
            InsertRow(0, texts[static_cast<std::size_t>(row)]);
        }
    });
    const double firstDrawSeconds = SecondsOf([] { RunUntilIdle(); });
    const long heapBytes = HeapInUse() - heapBefore;
    const long residentBytes = ResidentBytes() - residentBefore;

    // The load's own sequence: each row at the top, then selected, the list drawn once the loop
    // runs.
    SendMessage(EntryListBox, LB_RESETCONTENT, 0, 0);
    RunUntilIdle();
    const double selectedInsertSeconds = SecondsOf([&] {
        for (int row = kRows; row-- > 0;) {
            InsertRow(0, texts[static_cast<std::size_t>(row)]);
            SendMessage(EntryListBox, LB_SETCURSEL, 0, 0);
        }
    });
    const double selectedDrawSeconds = SecondsOf([] { RunUntilIdle(); });

    const double drawSeconds = SecondsOf([] {
        for (int draw = 0; draw < kDraws; ++draw) {
            SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(draw * (kRows / kDraws)),
                        0);
            RunUntilIdle();
        }
    });
    const double rewriteSeconds = SecondsOf([&] {
        for (int rewrite = 0; rewrite < kRewrites; ++rewrite) {
            SendMessage(EntryListBox, LB_DELETESTRING, kRows / 2, 0);
            InsertRow(kRows / 2, texts[kRows / 2]);
        }
        RunUntilIdle();
    });
    std::vector<char> buffer(256);
    long readBytes = 0;
    const double readSeconds = SecondsOf([&] {
        for (int row = 0; row < kRows; ++row) {
            readBytes +=
                static_cast<long>(SendMessage(EntryListBox, LB_GETTEXT, static_cast<WPARAM>(row),
                                              reinterpret_cast<LPARAM>(buffer.data())));
        }
    });

    // Measured last, so that the memory it frees is not what the rows take.
    const double copySeconds = SecondsOf([&] {
        std::vector<std::string> copies;
        for (const std::string& text : texts) {
            copies.push_back(text);
        }
    });

    std::printf("List box with %d rows of %zu bytes\n", kRows, texts[0].size());
    std::printf(
        "  insert at the top: %7.1f ms (%5.0f ns a row); copying the texts into a vector %6.1f ms; "
        "ratio %.1f\n",
        insertSeconds * 1e3, insertSeconds * 1e9 / kRows, copySeconds * 1e3,
        insertSeconds / copySeconds);
    std::printf("  first drawing: %7.1f ms; drawing after a move of the selection: %.2f ms\n",
                firstDrawSeconds * 1e3, drawSeconds * 1e3 / kDraws);
    std::printf(
        "  insert at the top, each selected: %7.1f ms (%5.0f ns a row), then drawn in %.1f ms; "
        "ratio %.1f\n",
        selectedInsertSeconds * 1e3, selectedInsertSeconds * 1e9 / kRows, selectedDrawSeconds * 1e3,
        (selectedInsertSeconds + selectedDrawSeconds) / copySeconds);
    std::printf("  a row rewritten in the middle: %.1f us; every row read back: %.1f ms\n",
                rewriteSeconds * 1e6 / kRewrites, readSeconds * 1e3);
    std::printf("  heap per row: %ld bytes; resident set per row: %ld bytes\n", heapBytes / kRows,
                residentBytes / kRows);
    std::error_code ignored;
    std::filesystem::remove_all(configHome, ignored);
    return readBytes == 42 ? 2 : 0;
}
