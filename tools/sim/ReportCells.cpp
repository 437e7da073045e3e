/*
 * Formats figures as text for table cells, with the intervals taken from the statistics helpers
 * and every number printed through Fixed.
 */
#include "sim/ReportCells.hpp"

#include <algorithm>
#include <cstdio>

#include "sim/Statistics.hpp"

namespace yorunagi::tools {

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Percent(double rate) { return Fixed(rate * 100, 0) + " %"; }

std::string RateCell(int successes, int trials) {
  // Without trials there is no rate to show, so the interval is not computed.
  if (trials == 0) return "-";
  const Interval rate = WilsonInterval(successes, trials);
  return std::to_string(successes) + "/" + std::to_string(trials) + ": " + Percent(rate.value) + " (" +
         Fixed(rate.low * 100, 0) + "–" + Fixed(rate.high * 100, 0) + ")";
}

// A single sample gives the bare mean, as a spread needs at least two; a lower bound under 0 is
// shown as 0.
std::string MeanCell(const std::vector<double>& samples, int decimals) {
  if (samples.empty()) return "-";
  const SampleStats stats = Describe(samples);
  std::string cell = Fixed(stats.mean.value, decimals);
  // Every figure here is a count or a duration, never below 0.
  if (stats.count >= 2)
    cell += " (" + Fixed(std::max(0.0, stats.mean.low), decimals) + "–" + Fixed(stats.mean.high, decimals) + ")";
  return cell;
}

}  // namespace yorunagi::tools
