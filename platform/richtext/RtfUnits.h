// RtfUnits.h: how RTF lengths (twips, 1/1440 inch) map onto the lengths of Qt's text document
// (margins, indents, spacing, column widths), which are pixels of the device the document is
// laid out for. The codec uses 96 pixels per inch, the resolution Qt lays a document out at
// when no paint device is set; a user of the document that lays it out for another device
// scales by the ratio of the two resolutions. Font sizes are points in both models.
#pragma once

namespace orvane::richtext {

inline constexpr double kDocumentPixelsPerInch = 96.0;
inline constexpr double kTwipsPerInch = 1440.0;

// The indent of one list level: Qt's default indent width, in pixels. A list item's paragraph
// margin in RTF covers its list's indent; in the document the list adds it.
inline constexpr double kListIndentPixels = 40.0;

constexpr double pixelsFromTwips(double twips) {
    return twips * kDocumentPixelsPerInch / kTwipsPerInch;
}
constexpr double twipsFromPixels(double pixels) {
    return pixels * kTwipsPerInch / kDocumentPixelsPerInch;
}

}  // namespace orvane::richtext
