// Toolbar glyphs: a picture of two images side by side (normal on the left, disabled on the right,
// 2N x N) made into an icon, each image's background, the colour of its bottom-left pixel,
// made transparent.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <string>

namespace kestal {

// The resource of a button's glyph: ":/glyphs/<buttonName>.xpm".
QString GlyphResource(const std::string& buttonName);

// The icon with the Normal and Disabled images of the picture in fileName (a resource or a
// file); a null icon when the picture cannot be read.
QIcon LoadGlyph(const QString& fileName);

// One image with every pixel of the bottom-left pixel's colour made transparent.
QImage WithTransparentBackground(const QImage& image);

}  // namespace kestal
