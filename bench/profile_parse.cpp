// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing profiles built to be slow or large, against a plain file of the same size, measured
// in the same run. Each ratio must stay near 1 however large the file: a parse that is
// quadratic in its lines shows as a ratio that grows with the size.
//
// 1. Lines ended by CR only against the same lines ended by LF.
// 2. One section header repeated against as many different headers.
// 3. Empty lines: the records held, against one record a line.

#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_parse.h"

namespace {

constexpr int Repeats = 5;

std::string KeyLines(int lines, char lineEnd) {
    std::string text = "[S]";
    text += lineEnd;
    for (int line = 0; line < lines; ++line) {
        text += "k" + std::to_string(line) + "=v";
        text += lineEnd;
    }
    return text;
}

std::string Headers(int headers, bool repeated) {
    std::string text;
    for (int header = 0; header < headers; ++header) {
        text += repeated ? "[FILES]\n" : "[F" + std::to_string(header) + "]\n";
    }
    return text;
}

double ParseSeconds(const std::string& text) {
    std::size_t sections = 0;
    const double seconds = MedianSeconds(
        Repeats, [&](int) { sections += ParseProfile(std::string(text)).sections.size(); });
    if (sections == 0) {
        std::printf("no sections\n");
    }
    return seconds;
}

std::size_t RecordsOf(const ProfileDocument& document) {
    std::size_t records = 0;
    for (const ProfileSection& section : document.sections) {
        records += section.lines.size();
    }
    return records;
}

}  // namespace

int main() {
    for (int lines : {100000, 400000}) {
        const double lf = ParseSeconds(KeyLines(lines, '\n'));
        const double cr = ParseSeconds(KeyLines(lines, '\r'));
        std::printf("%d lines ended by CR: %.4f s, by LF: %.4f s, ratio %.2f\n", lines, cr, lf,
                    cr / lf);
    }
    for (int headers : {50000, 200000}) {
        const double distinct = ParseSeconds(Headers(headers, false));
        const double repeated = ParseSeconds(Headers(headers, true));
        std::printf("%d repeated headers: %.4f s, distinct: %.4f s, ratio %.2f\n", headers,
                    repeated, distinct, repeated / distinct);
    }
    const int emptyLines = 10000000;
    const ProfileDocument empty = ParseProfile(std::string(emptyLines, '\n'));
    const std::size_t records = RecordsOf(empty);
    std::printf("%d empty lines: %zu records of %zu bytes (one a line: %zu bytes), ratio %.7f\n",
                emptyLines, records, sizeof(ProfileLine), emptyLines * sizeof(ProfileLine),
                static_cast<double>(records) / emptyLines);
    return 0;
}
