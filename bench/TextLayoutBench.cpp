// TextLayoutBench.cpp: what laying out a text object costs, the hot path of every build:
//   - a one-line object with one bracketed field: measured and printed into a page stream
//     (target: under 5 µs an object);
//   - a ten-line wrapped paragraph, measured and printed (target: under 50 µs).
// Prints each figure beside its target and exits with status 1 when one is missed.
//
//     bench/run.sh text-layout
//
// Not a test: the figures depend on the machine; they are measured here, never asserted in CI.
#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/TrgVariables.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

// Microseconds per round of measuring and printing `memo`.
double microsecondsPerObject(TrgMemoView& memo, int rounds) {
    std::string stream(1, '\x18');
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        memo.MeasureHeight();
        memo.PrintToPage(stream);
        if (stream.size() > (1u << 24)) stream.resize(1);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

bool printFigure(const char* what, double value, double target) {
    const bool met = value < target;
    std::printf("%-52s %8.2f µs (target < %g µs) %s\n", what, value, target,
                met ? "met" : "MISSED");
    return met;
}

}  // namespace

int main() {
    InitializeEngine();
    bool allMet = true;
    {
        TrgReport report;
        Engine().CurrentReport = &report;
        Engine().PrintMode = true;
        Engine().GlobalVariables().SetVariable("Customer", Value::string("Alfreds Futterkiste"));

        TrgMemoView line;
        line.Width = 200;
        line.Height = 20;
        line.Memo = {"[Customer]"};
        microsecondsPerObject(line, 1000);  // fonts measured once, as in any build
        allMet &=
            printFigure("one-line object with one field", microsecondsPerObject(line, 20000), 5.0);

        TrgMemoView paragraph;
        paragraph.Width = 300;
        paragraph.Height = 200;
        paragraph.Memo = {
            "Orders shipped after the agreed date are listed with the days they were late, the "
            "carrier that took them and the customer's contact, so that the sales office can call "
            "before the next order is placed and the carrier can be asked for the reason of each "
            "delay; the list ends with the totals per carrier and per region."};
        microsecondsPerObject(paragraph, 200);
        allMet &=
            printFigure("ten-line wrapped paragraph", microsecondsPerObject(paragraph, 5000), 50.0);
        Engine().CurrentReport = nullptr;
    }
    FinalizeEngine();
    return allMet ? 0 : 1;
}
