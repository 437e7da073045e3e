/*
 * Turns run results into estimates with 95 % intervals. WilsonInterval works from two counts.
 * Describe sorts its own copy of the samples, then widens the mean by StudentT95 times the
 * standard error.
 */
#include "sim/Statistics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace yorunagi::tools {

// With 0 of 10 the centre and half width are both about 0.139, so the interval is 0 to 0.278, not
// a single point.
Interval WilsonInterval(int successes, int trials) {
  // Nothing measured: the whole range 0 to 1, and no division by zero.
  if (trials <= 0) return {0, 0, 1};
  constexpr double z = 1.959963984540054;
  const double n = trials;
  const double p = static_cast<double>(successes) / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double StudentT95(int degreesOfFreedom) {
  static constexpr std::array<double, 30> table = {
      12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228, 2.201, 2.179, 2.160, 2.145, 2.131,
      2.120,  2.110, 2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
  // The table starts at one degree of freedom, hence the index minus one below.
  if (degreesOfFreedom < 1) return table[0];
  if (degreesOfFreedom <= 30) return table[static_cast<std::size_t>(degreesOfFreedom - 1)];
  return 1.959964 + 2.4 / degreesOfFreedom;  // within 0.003 of the exact value above 30
}

SampleStats Describe(std::vector<double> samples) {
  SampleStats stats;
  stats.count = static_cast<int>(samples.size());
  if (samples.empty()) return stats;
  std::sort(samples.begin(), samples.end());
  const double n = stats.count;
  const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / n;
  stats.mean = {mean, mean, mean};
  stats.min = samples.front();
  stats.max = samples.back();
  const std::size_t middle = samples.size() / 2;
  stats.median = samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
  // One sample has no spread, and n - 1 would be zero. Samples 1, 2, 3 give 4.303 * sqrt(2 / 2 /
  // 3), about 2.48, either side of 2.
  if (stats.count >= 2) {
    double squares = 0;
    for (const double sample : samples) squares += (sample - mean) * (sample - mean);
    const double half = StudentT95(stats.count - 1) * std::sqrt(squares / (n - 1) / n);
    stats.mean.low = mean - half;
    stats.mean.high = mean + half;
  }
  return stats;
}

}  // namespace yorunagi::tools
