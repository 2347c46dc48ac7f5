#pragma once

#include <string>
#include <string_view>

namespace chainfall {

// A small SVG 1.1 document built shape by shape; coordinates in user units, y down.
class SvgWriter {
public:
    SvgWriter(double width, double height);

    // Attributes are written as given: the callers pass fixed style words, never outside text.
    void Rect(double x, double y, double w, double h, std::string_view fill, std::string_view extra = {});
    void Line(double x1, double y1, double x2, double y2, std::string_view stroke, double width = 1);
    void Circle(double cx, double cy, double r, std::string_view fill);
    // anchor: "start", "middle" or "end". The text is escaped.
    void Text(double x, double y, std::string_view text, double size, std::string_view anchor = "start",
              std::string_view extra = {});
    // "M x y L x y ..." built by the caller from numbers.
    void Path(std::string_view d, std::string_view fill, std::string_view stroke, double width = 1);

    // The finished document.
    std::string Finish() const;

    static std::string Number(double value);
    static std::string Escape(std::string_view text);

private:
    std::string body;
    double width, height;
};

}  // namespace chainfall
