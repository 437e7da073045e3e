/*
 * Draws bar and line charts as SVG text. Each chart function fixes a Frame, derives the
 * value-to-canvas mapping from it, lets DrawAxes lay down background, grid and legend, and then
 * adds the data on top. The shapes all append to one string in SvgDocument, so call order is paint
 * order. Str() wraps that string in the root element at the end.
 */
#include "sim/SvgWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace yorunagi::tools {
namespace {

using Style = SvgDocument::Style;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The tolerance absorbs the error of summed steps: 60.00000000000001 still prints as 60.
std::string Tick(double value) {
  char text[32];
  const bool whole = std::abs(value - std::round(value)) < 1e-6;
  std::snprintf(text, sizeof text, whole ? "%.0f" : "%.1f", value);
  return text;
}

// Margins around the plot area, in canvas units. Width and height must be set before the frame
// goes to ValueToY, which keeps a copy.
struct Frame {
  double left = 70;
  double top = 48;
  double right = 24;
  double bottom = 92;
  double width = 0;
  double height = 0;

  double PlotWidth() const { return width - left - right; }
  double PlotHeight() const { return height - top - bottom; }
};

// Canvas y of a value on the chart's value axis: 0 at the bottom of the plot, the top at its top.
auto ValueToY(const Chart& chart, const Frame& frame) {
  // Percent charts hold fractions, so their axis ends at 1 and yMax is not used.
  const double top = chart.percent ? 1.0 : chart.yMax;
  // Canvas y grows downwards, hence the 1 minus. At height 420 the plot is 280 high, so a quarter
  // of the top lands at 48 + 280 * 0.75 = 258. The clamp keeps whiskers that pass the top inside
  // the plot.
  return
      [top, frame](double value) { return frame.top + frame.PlotHeight() * (1 - std::clamp(value / top, 0.0, 1.0)); };
}

// Rounds a fifth of the range up to 1, 2, 2.5, 5 or 10 times a power of ten. A range of 12 gives
// 2.4 and so a step of 2.5. The range must be above zero for the logarithm.
double NiceStep(double range) {
  const double rough = range / 5;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  // Reached only if rounding in the logarithm leaves power a little too small.
  return 10 * power;
}

// Title, axes, horizontal grid and tick labels, legend.
template <typename ToY>
void DrawAxes(SvgDocument& svg, const Chart& chart, const Frame& frame, ToY toY) {
  // The background has to come first, or it would cover the rest.
  svg.Rect(0, 0, frame.width, frame.height, Style::Filled("#ffffff"));
  svg.Text(frame.width / 2, 26, chart.title, 17, SvgDocument::Anchor::Middle);
  const double top = chart.percent ? 1.0 : chart.yMax;
  const double step = chart.percent ? 0.2 : NiceStep(top);
  // Summed steps can end a hair above the top; the small allowance keeps that last grid line.
  for (double tick = 0; tick <= top + step * 1e-6; tick += step) {
    const double y = toY(tick);
    svg.Line(frame.left, y, frame.width - frame.right, y, Style::Stroked("#dddddd"));
    const std::string label = chart.percent ? Tick(tick * 100) + " %" : Tick(tick);
    svg.Text(frame.left - 8, y + 4, label, 12, SvgDocument::Anchor::End);
  }
  svg.Line(frame.left, frame.top, frame.left, toY(0), Style::Stroked("#444444"));
  svg.Line(frame.left, toY(0), frame.width - frame.right, toY(0), Style::Stroked("#444444"));
  svg.Text(18, frame.top + frame.PlotHeight() / 2, chart.yLabel, 13, SvgDocument::Anchor::Middle, "#222", -90);
  if (!chart.note.empty()) {
    svg.Text(frame.width - frame.right, frame.height - 18, chart.note, 11, SvgDocument::Anchor::End, "#666");
  }
  // Entries run left to right. Each takes 20 for swatch and gap, 14 before the next entry, and an
  // estimated 7.5 per byte of the name: six bytes advance by 79.
  double legendX = frame.left;
  for (const PlotSeries& series : chart.series) {
    const double y = frame.height - 18;
    svg.Rect(legendX, y - 10, 14, 12,
             Style::Stroked(series.color).Fill(series.dashed ? "none" : series.color).Dash(series.dashed ? "3 2" : ""));
    svg.Text(legendX + 20, y, series.name, 12);
    legendX += 34 + 7.5 * static_cast<double>(series.name.size());
  }
}

// Slanted labels end at their category and turn about that point, so the text runs down to the
// left and neighbours do not collide.
void CategoryLabel(SvgDocument& svg, double x, double y, const std::string& label, bool slanted) {
  if (slanted) {
    svg.Text(x, y + 14, label, 11, SvgDocument::Anchor::End, "#222", -40);
  } else {
    svg.Text(x, y + 18, label, 12, SvgDocument::Anchor::Middle);
  }
}

// Hover text for a bar or point, such as "50.0 % (23.7 % - 76.3 %)" after the names. The category
// must be a valid index into chart.categories.
std::string ValueTitle(const Chart& chart, const PlotSeries& series, std::size_t category, const PlotValue& v) {
  const auto shown = [&](double value) { return chart.percent ? Number(value * 100) + " %" : Number(value); };
  return series.name + ", " + chart.categories[category] + ": " + shown(v.value) + " (" + shown(v.low) + " - " +
         shown(v.high) + ")";
}

void Whisker(SvgDocument& svg, double x, double yLow, double yHigh) {
  // Under half a unit there is nothing to see, as with a mean from one sample, where low equals
  // high.
  if (std::abs(yLow - yHigh) < 0.5) return;
  const SvgDocument::Style style = SvgDocument::Style::Stroked("#222222", 1.2).Class("whisker");
  svg.Line(x, yLow, x, yHigh, style);
  svg.Line(x - 3, yLow, x + 3, yLow, style);
  svg.Line(x - 3, yHigh, x + 3, yHigh, style);
}

}  // namespace

SvgDocument::SvgDocument(double width, double height) : width(width), height(height) {}

std::string SvgDocument::Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      // Bytes of UTF-8 sequences pass through: without the unsigned cast they would be negative
      // where char is signed, and be dropped.
      default:
        // Control characters are not allowed in XML 1.0 at all.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') escaped += c;
    }
  }
  return escaped;
}

std::string SvgDocument::Attributes(const Style& style) {
  std::string text = " fill=\"" + Escape(style.fill) + "\" stroke=\"" + Escape(style.stroke) + "\"";
  if (style.stroke != "none") text += " stroke-width=\"" + Number(style.strokeWidth) + "\"";
  if (!style.dash.empty()) text += " stroke-dasharray=\"" + Escape(style.dash) + "\"";
  if (!style.className.empty()) text += " class=\"" + Escape(style.className) + "\"";
  return text;
}

std::string SvgDocument::TitleElement(std::string_view title) {
  return title.empty() ? std::string() : "<title>" + Escape(title) + "</title>";
}

// A negative width or height is invalid in SVG, so both are raised to zero; x and y stay as given.
void SvgDocument::Rect(double x, double y, double w, double h, const Style& style, std::string_view title) {
  body += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(std::max(0.0, w)) + "\" height=\"" +
          Number(std::max(0.0, h)) + "\"" + Attributes(style);
  // The title must be a child element, so the tag closes itself only when there is none.
  body += title.empty() ? "/>\n" : ">" + TitleElement(title) + "</rect>\n";
}

void SvgDocument::Line(double x1, double y1, double x2, double y2, const Style& style) {
  body += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
          "\"" + Attributes(style) + "/>\n";
}

void SvgDocument::Polyline(const std::vector<std::pair<double, double>>& points, const Style& style) {
  std::string list;
  for (const auto& [x, y] : points) list += (list.empty() ? "" : " ") + Number(x) + "," + Number(y);
  body += "<polyline points=\"" + list + "\"" + Attributes(style) + "/>\n";
}

void SvgDocument::Circle(double x, double y, double radius, const Style& style, std::string_view title) {
  body += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(radius) + "\"" + Attributes(style);
  body += title.empty() ? "/>\n" : ">" + TitleElement(title) + "</circle>\n";
}

void SvgDocument::Text(double x, double y, std::string_view text, double size, Anchor anchor, std::string_view fill,
                       double rotate) {
  // Indexed by the Anchor value, so the order must match the enum.
  static constexpr const char* anchors[] = {"start", "middle", "end"};
  body += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
          "\" font-family=\"sans-serif\" text-anchor=\"" + anchors[static_cast<int>(anchor)] + "\" fill=\"" +
          Escape(fill) + "\"";
  // Rotates about the text's own anchor point; a bare angle would swing it around the canvas
  // origin.
  if (rotate != 0) body += " transform=\"rotate(" + Number(rotate) + " " + Number(x) + " " + Number(y) + ")\"";
  body += ">" + Escape(text) + "</text>\n";
}

std::string SvgDocument::Str() const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
         "\">\n" + body + "</svg>\n";
}

std::string BarChartSvg(const Chart& chart) {
  // Both counts are at least one, since they divide the widths below even for an empty chart.
  const double groupCount = std::max<double>(1, static_cast<double>(chart.categories.size()));
  const double seriesCount = std::max<double>(1, static_cast<double>(chart.series.size()));
  Frame frame;
  // Grows with the data: 30 categories of 2 series need 94 + 30 * 34 = 1114. Each group is then 34
  // wide, its bars 13.6, and its label slanted.
  frame.width = std::max(640.0, frame.left + frame.right + groupCount * (seriesCount * 12 + 10));
  frame.height = 420;
  SvgDocument svg(frame.width, frame.height);
  const auto toY = ValueToY(chart, frame);
  DrawAxes(svg, chart, frame, toY);
  const double groupWidth = frame.PlotWidth() / groupCount;
  // The bars fill at most 80 % of the group, which leaves a gap between groups.
  const double barWidth = std::min(28.0, groupWidth * 0.8 / seriesCount);
  const bool slanted = groupWidth < 56;
  for (std::size_t c = 0; c < chart.categories.size(); ++c) {
    const double groupLeft = frame.left + groupWidth * static_cast<double>(c);
    const double barsLeft = groupLeft + (groupWidth - barWidth * seriesCount) / 2;
    CategoryLabel(svg, groupLeft + groupWidth / 2, toY(0), chart.categories[c], slanted);
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      const PlotSeries& series = chart.series[s];
      // A missing value leaves its place empty; the other bars do not move, because x depends on
      // the series index alone.
      if (c >= series.values.size() || !series.values[c].present) continue;
      const PlotValue& v = series.values[c];
      const double x = barsLeft + barWidth * static_cast<double>(s);
      // At least a sliver, so a measured 0 % differs from a stage not played.
      const double height = std::max(2.0, toY(0) - toY(v.value));
      // Drawn one unit narrower than its place to part neighbouring bars; the whisker's 0.5 shift
      // centres it on that narrower bar.
      svg.Rect(x, toY(0) - height, barWidth - 1, height, Style::Filled(series.color).Class("bar"),
               ValueTitle(chart, series, c, v));
      Whisker(svg, x + barWidth / 2 - 0.5, toY(v.low), toY(v.high));
    }
  }
  return svg.Str();
}

// The width is fixed, so more categories mean narrower slots, and labels stay horizontal.
std::string LineChartSvg(const Chart& chart) {
  Frame frame;
  frame.width = 640;
  frame.height = 420;
  SvgDocument svg(frame.width, frame.height);
  const auto toY = ValueToY(chart, frame);
  DrawAxes(svg, chart, frame, toY);
  const double count = std::max<double>(1, static_cast<double>(chart.categories.size()));
  const double slot = frame.PlotWidth() / count;
  // Points sit mid-slot: with four categories a slot is 136.5 wide and the first point is at
  // 138.25, before the series shift.
  const auto toX = [&](std::size_t c) { return frame.left + slot * (static_cast<double>(c) + 0.5); };
  for (std::size_t c = 0; c < chart.categories.size(); ++c)
    CategoryLabel(svg, toX(c), toY(0), chart.categories[c], false);
  // Three series are shifted by -6, 0 and 6, so the group stays centred on its label.
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const PlotSeries& series = chart.series[s];
    // Series side by side within a slot so whiskers do not hide each other.
    const double shift = (static_cast<double>(s) - (static_cast<double>(chart.series.size()) - 1) / 2) * 6;
    std::vector<std::pair<double, double>> points;
    for (std::size_t c = 0; c < series.values.size() && c < chart.categories.size(); ++c) {
      // Absent values are skipped, so the line runs straight from the neighbour before to the one
      // after.
      if (series.values[c].present) points.emplace_back(toX(c) + shift, toY(series.values[c].value));
    }
    svg.Polyline(points, Style::Stroked(series.color, 2.5).Dash(series.dashed ? "7 5" : ""));
    // A second pass, so that markers cover the line and their own whisker; the white fill keeps
    // dashed series hollow.
    for (std::size_t c = 0; c < series.values.size() && c < chart.categories.size(); ++c) {
      const PlotValue& v = series.values[c];
      if (!v.present) continue;
      Whisker(svg, toX(c) + shift, toY(v.low), toY(v.high));
      svg.Circle(toX(c) + shift, toY(v.value), 4.5,
                 Style::Stroked(series.color, 2).Fill(series.dashed ? "#ffffff" : series.color).Class("point"),
                 ValueTitle(chart, series, c, v));
    }
  }
  return svg.Str();
}

}  // namespace yorunagi::tools
