/*
 * Draws one SVG picture from per-level pass rates. The level range of the input fixes an Axes
 * value, and every shape tied to a level or a rate takes its coordinates from it, so band, ticks
 * and points line up. SVG paints in document order, so the calls run from back to front: white
 * ground, band, grid and axes, legend, then the points.
 */
#include "tools/bot_chart.h"

#include <algorithm>

#include "tools/level_gen_curve.h"
#include "tools/svg_writer.h"

namespace chainfall {
namespace {

constexpr double Width = 1200, Height = 520;
// These margins leave a plot area of 1100 by 384; ticks, labels and legend sit outside it.
constexpr double Left = 70, Right = 30, Top = 76, Bottom = 60;
constexpr const char* BandFill = "#bfe3c4";
constexpr const char* InBand = "#1f4e9c";
constexpr const char* OutOfBand = "#d4452b";
constexpr const char* Grid = "#dddddd";
constexpr const char* Ink = "#333333";

// Level numbers to x, pass rates (0 … 1) to y, inside the plot area.
struct Axes {
    // Both ends are inclusive, and last must not be below first.
    double first, last;
    // Each level owns a column of equal width and x is its centre, hence the 0.5. For levels 1 to
    // 20 a column is 55 wide, so level 1 lands at 97.5 and level 20 at 1142.5, half a column
    // inside each edge.
    double X(double level) const {
        const double span = std::max(1.0, last - first + 1);
        return Left + (level - first + 0.5) / span * (Width - Left - Right);
    }
    // SVG's y grows downwards, so the rate is flipped: 1 gives 76, 0.5 gives 268 and 0 gives 460.
    double Y(double rate) const { return Top + (1 - rate) * (Height - Top - Bottom); }
    double Column() const { return X(first + 1) - X(first); }
};

// A round step for about ten labelled ticks.
int TickStep(int span) {
    // The division drops the remainder: a span of 60 takes step 5 (60 / 5 = 12), while 130 passes
    // over 10 (13) and takes 20.
    for (int step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000})
        if (span / step <= 12) return step;
    // Reached from a span of 13000, which gives 2000; growing the step with the span keeps the
    // tick count bounded.
    return 1000 * (span / 12000 + 1);
}

// One shape, stepping level by level: along the band's top edge, then back along its bottom.
void DrawBand(SvgWriter& svg, const Axes& axes) {
    const auto n = [](double v) { return SvgWriter::Number(v); };
    const double half = axes.Column() / 2;
    std::string top, bottom;
    for (int level = int(axes.first); level <= int(axes.last); ++level) {
        const PassBand band = TargetBand(level);
        const double left = axes.X(level) - half, right = axes.X(level) + half;
        top += (top.empty() ? "M " : " L ") + n(left) + " " + n(axes.Y(band.high)) + " L " + n(right) + " " +
               n(axes.Y(band.high));
        // Prepending makes the bottom edge run from the last level back to the first, right corner
        // before left, so the joined outline closes without crossing itself.
        bottom = " L " + n(right) + " " + n(axes.Y(band.low)) + " L " + n(left) + " " + n(axes.Y(band.low)) +
                 bottom;
    }
    svg.Path(top + bottom + " Z", BandFill, "none", 0);
}

void DrawAxes(SvgWriter& svg, const Axes& axes) {
    for (int percent = 0; percent <= 100; percent += 10) {
        const double y = axes.Y(percent / 100.0);
        svg.Line(Left, y, Width - Right, y, Grid);
        svg.Text(Left - 8, y + 4, std::to_string(percent) + "%", 12, "end", "fill=\"#333333\"");
    }
    const int first = int(axes.first), last = int(axes.last);
    const int step = TickStep(last - first + 1);
    for (int level = first; level <= last; ++level) {
        // The first level gets a label even off the step: levels 1 to 60 show 1, 5, 10 and so on.
        if (level != first && level % step != 0) continue;
        const double x = axes.X(level);
        svg.Line(x, Height - Bottom, x, Height - Bottom + 5, Ink);
        svg.Text(x, Height - Bottom + 19, std::to_string(level), 12, "middle", "fill=\"#333333\"");
    }
    svg.Line(Left, Top, Left, Height - Bottom, Ink);
    svg.Line(Left, Height - Bottom, Width - Right, Height - Bottom, Ink);
    svg.Text((Left + Width - Right) / 2, Height - 14, "level", 14, "middle", "fill=\"#333333\"");
    svg.Text(Left - 8, Top - 16, "pass rate", 14, "start", "fill=\"#333333\"");
}

void DrawLegend(SvgWriter& svg) {
    const double y = Top - 40;
    svg.Rect(Width - Right - 330, y - 10, 16, 12, BandFill);
    svg.Text(Width - Right - 308, y, "target band", 12);
    svg.Circle(Width - Right - 215, y - 4, 4, InBand);
    svg.Text(Width - Right - 205, y, "in band", 12);
    svg.Circle(Width - Right - 130, y - 4, 4, OutOfBand);
    svg.Text(Width - Right - 120, y, "outside the band", 12);
}

}  // namespace

std::string DifficultyChart(const std::vector<BotLevelStats>& stats, const std::string& title) {
    SvgWriter svg(Width, Height);
    svg.Rect(0, 0, Width, Height, "#ffffff");
    svg.Text(Left, 28, title, 16, "start", "fill=\"#111111\" font-weight=\"bold\"");
    // Without stats the chart is still drawn, as an empty one for level 1.
    Axes axes{1, 1};
    if (!stats.empty()) {
        // The stats need not be sorted by level. Levels missing between the two ends keep their
        // column and band but get no point.
        const auto [low, high] = std::minmax_element(
            stats.begin(), stats.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
        axes = {double(low->level), double(high->level)};
    }
    DrawBand(svg, axes);
    DrawAxes(svg, axes);
    DrawLegend(svg);
    // Points shrink with the columns within limits: 20 levels give 19.25, cut to 4, and 500 levels
    // give 0.77, raised to 1.6.
    const double radius = std::clamp(axes.Column() * 0.35, 1.6, 4.0);
    for (const BotLevelStats& s : stats)
        svg.Circle(axes.X(s.level), axes.Y(s.passRate), radius,
                   TargetBand(s.level).Holds(s.passRate) ? InBand : OutOfBand);
    return svg.Finish();
}

}  // namespace chainfall
