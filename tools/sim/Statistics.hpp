#pragma once

#include <vector>

namespace yorunagi::tools {

// 95 % intervals: the Wilson score interval for a rate (sound at 0 and 100 % and for few runs),
// Student's t for a mean.
struct Interval {
  double value = 0;
  double low = 0;
  double high = 0;
};

Interval WilsonInterval(int successes, int trials);

struct SampleStats {
  int count = 0;
  Interval mean;  // low/high: the 95 % interval of the mean (equal to the mean below two samples)
  double median = 0;
  double min = 0;
  double max = 0;
};

SampleStats Describe(std::vector<double> samples);

// Two-sided 95 % quantile of Student's t for the given degrees of freedom (>= 1).
double StudentT95(int degreesOfFreedom);

}  // namespace yorunagi::tools
