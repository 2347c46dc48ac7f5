/*
 * Builds an SVG document as text: each shape call appends one element to a shared body, and Finish
 * wraps that body in the header and closing tag. Shapes are drawn in call order, so a later one
 * covers an earlier one.
 */
#include "tools/svg_writer.h"

#include <cmath>
#include <cstdio>

namespace chainfall {

SvgWriter::SvgWriter(double width, double height) : width(width), height(height) {}

// Two decimals at most, no exponent, no "-0": the same chart gives the same bytes.
std::string SvgWriter::Number(double value) {
    const double rounded = std::round(value * 100) / 100;
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// Works one character at a time and never rereads its output, so "&lt;" in the input becomes
// "&amp;lt;" and shows as typed. Other bytes pass unchanged, which keeps UTF-8 text whole.
std::string SvgWriter::Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void SvgWriter::Rect(double x, double y, double w, double h, std::string_view fill, std::string_view extra) {
    body += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) + "\" height=\"" +
            Number(h) + "\" fill=\"" + std::string(fill) + "\" stroke=\"none\"";
    // The extra attributes go in unescaped, so they must already be well-formed, such as
    // name="value".
    if (!extra.empty()) body += " " + std::string(extra);
    body += "/>\n";
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, std::string_view stroke, double w) {
    body += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" +
            Number(y2) + "\" stroke=\"" + std::string(stroke) + "\" stroke-width=\"" + Number(w) + "\"/>\n";
}

void SvgWriter::Circle(double cx, double cy, double r, std::string_view fill) {
    body += "<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" r=\"" + Number(r) + "\" fill=\"" +
            std::string(fill) + "\" stroke=\"none\"/>\n";
}

void SvgWriter::Text(double x, double y, std::string_view text, double size, std::string_view anchor,
                     std::string_view extra) {
    body += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
            "\" text-anchor=\"" + std::string(anchor) + "\"";
    if (!extra.empty()) body += " " + std::string(extra);
    // Only the content is escaped here; anchor and extra go into the tag as they are.
    body += ">" + Escape(text) + "</text>\n";
}

void SvgWriter::Path(std::string_view d, std::string_view fill, std::string_view stroke, double w) {
    body += "<path d=\"" + std::string(d) + "\" fill=\"" + std::string(fill) + "\" stroke=\"" +
            std::string(stroke) + "\" stroke-width=\"" + Number(w) + "\"/>\n";
}

// The size and the viewBox use the same numbers, so one user unit is one pixel at natural size.
// The body is left untouched, so more shapes can follow and Finish can be called again.
std::string SvgWriter::Finish() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " +
           Number(height) + "\" font-family=\"DejaVu Sans, sans-serif\">\n" + body + "</svg>\n";
}

}  // namespace chainfall
