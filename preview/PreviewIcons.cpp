// PreviewIcons.cpp: the tool buttons' pictures, 16 x 16.
#include "preview/PreviewIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace orvane {
namespace {

// The side of every drawn picture, and the pixmap size GreyedUntilHovered asks an icon for.
constexpr int kSide = 16;

// Starts transparent, so that only the strokes drawn on it show over the button's background.
QPixmap blankPicture() {
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    return picture;
}

// A printer: the body with a sheet going in at the back and one coming out at the front.
QPixmap printerPicture() {
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(Qt::white);
    // Half-pixel coordinates with a 1-pixel pen put each edge on pixel centres. The strokes then
    // cover whole pixels instead of smearing across two. The back sheet is drawn first.
    painter.drawRect(QRectF(4.5, 1.5, 7, 5));
    painter.setBrush(QColor(0xB0, 0xB0, 0xB0));
    // The body is drawn over the lower part of the back sheet. The front sheet drawn next overlaps
    // the body in turn.
    painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 10.5, 7, 4));
    painter.setPen(QPen(QColor(0x20, 0xA0, 0x20), 1));
    painter.drawPoint(QPointF(12.5, 8.5));
    return picture;
}

// A sheet with a folded corner and a ruler along its side.
QPixmap pageSetupPicture() {
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // The outline runs clockwise, with the top-right corner cut off between (10.5, 1.5) and (13.5,
    // 4.5). The two lines after the fill draw the fold inside that cut.
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(10.5, 1.5);
    sheet.lineTo(13.5, 4.5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    painter.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    painter.setPen(QPen(QColor(0x30, 0x60, 0xC0), 1, Qt::DashLine));
    // A dashed blue square inside the sheet, drawn after the outline so it lies on the white fill.
    painter.drawRect(QRectF(5.5, 6.5, 6, 6));
    return picture;
}

// A magnifying glass.
QPixmap findPicture() {
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(QColor(0xD8, 0xE8, 0xF8));
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 3, Qt::SolidLine, Qt::RoundCap));
    // A 3-pixel handle with round ends, from the lens's lower right out towards the corner.
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
    return picture;
}

// A question mark in a blue disc.
QPixmap helpPicture() {
    QPixmap picture = blankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(QColor(0x20, 0x50, 0xA0), 1));
    painter.setBrush(QColor(0x40, 0x80, 0xD0));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text is centred in the full 16 x 16 square, so the mark sits in the middle of the disc.
    painter.drawText(QRectF(0, 0, kSide, kSide), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

// Follows whatever style the application has at the time of the call.
QIcon styleIcon(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

}  // namespace

QIcon PreviewIcon(TrgPreviewIcon icon) {
    switch (icon) {
    case TrgPreviewIcon::Open: return styleIcon(QStyle::SP_DialogOpenButton);
    case TrgPreviewIcon::Save: return styleIcon(QStyle::SP_DialogSaveButton);
    case TrgPreviewIcon::Print: return QIcon(printerPicture());
    case TrgPreviewIcon::PageSetup: return QIcon(pageSetupPicture());
    case TrgPreviewIcon::Find: return QIcon(findPicture());
    case TrgPreviewIcon::Help: return QIcon(helpPicture());
    case TrgPreviewIcon::Exit: return styleIcon(QStyle::SP_DialogCloseButton);
    }
    // Reached only by a value outside the enumeration; it gives an empty icon.
    return {};
}

QIcon GreyedUntilHovered(const QIcon& icon) {
    QIcon greyed;
    const QSize size(kSide, kSide);
    // The Normal mode gets the greyed (Disabled) rendering, so the button looks grey at rest.
    greyed.addPixmap(icon.pixmap(size, QIcon::Disabled), QIcon::Normal);
    // The Active mode gets the coloured picture, and the Disabled mode stays grey. All three are
    // taken at the 16 x 16 size.
    greyed.addPixmap(icon.pixmap(size, QIcon::Normal), QIcon::Active);
    greyed.addPixmap(icon.pixmap(size, QIcon::Disabled), QIcon::Disabled);
    return greyed;
}

}  // namespace orvane
