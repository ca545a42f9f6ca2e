// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// The pictures of the main window, drawn for this program: the 23 toolbar images
// (16 x 16, 16 colours, light grey as the transparent colour), the three status-bar
// pictures and the program's icon.
#pragma once

#include "frame/frame_layout.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kova::app::gui {

// The transparent colour of the toolbar images: light grey (192, 192, 192).
inline constexpr QRgb kImageMaskColour = 0xFFC0C0C0;

// The toolbar image of a button key; a null pixmap for a key without an image.
QPixmap toolImage(const QString& key);
// A status-bar panel's picture; null for PanelPicture::None.
QPixmap panelPicture(PanelPicture picture);
// The program's icon, at the usual sizes.
QIcon programIcon();

} // namespace kova::app::gui
