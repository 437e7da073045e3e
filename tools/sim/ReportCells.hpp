#pragma once

#include <string>
#include <vector>

namespace yorunagi::tools {

// Table cells of the balance report.
std::string Fixed(double value, int decimals);
std::string Percent(double rate);  // "70 %"
// "7/10: 70 % (40–89)", "-" without trials
std::string RateCell(int successes, int trials);
// "312 (290–334)", "-" without samples
std::string MeanCell(const std::vector<double>& samples, int decimals = 0);

}  // namespace yorunagi::tools
