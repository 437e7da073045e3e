#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yorunagi::tools {

// A small SVG document: shapes are appended in drawing order, Text() escapes what it is given.
class SvgDocument {
 public:
  SvgDocument(double width, double height);

  struct Style {
    std::string fill = "none";
    std::string stroke = "none";
    double strokeWidth = 1;
    std::string dash;       // stroke-dasharray, e.g. "6 4"
    std::string className;  // lets tests and style sheets find a kind of shape

    static Style Filled(std::string color) {
      Style style;
      style.fill = std::move(color);
      return style;
    }
    static Style Stroked(std::string color, double width = 1) {
      Style style;
      style.stroke = std::move(color);
      style.strokeWidth = width;
      return style;
    }
    Style& Fill(std::string color) {
      fill = std::move(color);
      return *this;
    }
    Style& Dash(std::string pattern) {
      dash = std::move(pattern);
      return *this;
    }
    Style& Class(std::string name) {
      className = std::move(name);
      return *this;
    }
  };

  void Rect(double x, double y, double width, double height, const Style& style, std::string_view title = {});
  void Line(double x1, double y1, double x2, double y2, const Style& style);
  void Polyline(const std::vector<std::pair<double, double>>& points, const Style& style);
  void Circle(double x, double y, double radius, const Style& style, std::string_view title = {});
  enum class Anchor { Start, Middle, End };
  void Text(double x, double y, std::string_view text, double size, Anchor anchor = Anchor::Start,
            std::string_view fill = "#222", double rotate = 0);

  std::string Str() const;

  static std::string Escape(std::string_view text);

 private:
  static std::string Attributes(const Style& style);
  static std::string TitleElement(std::string_view title);

  double width;
  double height;
  std::string body;
};

// A value with its 95 % interval, for bars and points.
struct PlotValue {
  double value = 0;
  double low = 0;
  double high = 0;
  bool present = true;  // false: nothing measured (no bar, no point)
};

struct PlotSeries {
  std::string name;
  std::string color;
  std::vector<PlotValue> values;  // one per category
  bool dashed = false;
};

struct Chart {
  std::string title;
  std::string yLabel;
  std::string note;  // small print under the plot, right of the legend
  std::vector<std::string> categories;
  std::vector<PlotSeries> series;
  double yMax = 1;
  bool percent = false;  // y axis ticks as 0-100 %
};

// Grouped bars (one per series in each category) with interval whiskers; bars carry class "bar".
std::string BarChartSvg(const Chart& chart);
// One line per series over the categories, interval whiskers, markers carry class "point".
std::string LineChartSvg(const Chart& chart);

}  // namespace yorunagi::tools
