#pragma once
#include <string>

// Level files for measuring how a frame's cost grows with a level: the first authored level
// as it is, the same road repeated end to end (`copies` times as long, with its gates and
// coins repeated), and the same length packed with gates and coins.
namespace BenchLevels {

std::string Normal();
std::string Long(int copies = 16);
std::string Dense();

} // namespace BenchLevels
