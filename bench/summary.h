#pragma once

#include <string>

// Each benchmark's figure is judged against a floor measured in the same run, since a noisy
// machine moves both alike. A comparison names the two benchmarks and the largest ratio
// allowed (0: none, a ratio measured for the record); main() prints them as one table after
// the runs.
struct Comparison {
    std::string what;
    std::string measured;
    std::string floor;
    double goal;
};

void addComparison(Comparison comparison);
// A figure that is a number of its own rather than a time (bytes a segment, say).
void addFigure(const std::string& what, double value, const std::string& unit, double goal);
// A figure measured for the record, with no goal set for it.
void addMeasure(const std::string& what, double value, const std::string& unit);
// A figure of its own judged as a ratio to a floor measured in the same run (memory after ten
// rounds against after one, say).
void addFigureAgainst(const std::string& what, double value, double floor,
                      const std::string& unit, double goal);
