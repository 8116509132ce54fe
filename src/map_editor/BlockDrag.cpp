/*
 * Moves a dragged block through Qt mime data: ToMime writes mode, block type, X, Y, source window
 * and picture size under MimeType(), and FromMime reads them back in the same order. Outline and
 * AtZoom make the picture shown while dragging.
 */
#include "BlockDrag.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

QMimeData* BlockDrag::ToMime() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The order here must match the read in FromMime exactly, or every later field is read wrong.
    out << mode << block.Block_Type << block.X << block.Y << sourceWindow << pictureSize;
    auto* mime = new QMimeData;
    mime->setData(MimeType(), bytes);
    return mime;
}

std::optional<BlockDrag> BlockDrag::FromMime(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasFormat(MimeType())) return std::nullopt;
    QByteArray bytes = mime->data(MimeType());
    QDataStream in(&bytes, QIODevice::ReadOnly);
    BlockDrag drag;
    in >> drag.mode >> drag.block.Block_Type >> drag.block.X >> drag.block.Y >> drag.sourceWindow >>
        drag.pictureSize;
    if (in.status() != QDataStream::Ok) return std::nullopt;
    // Data that reads cleanly but holds an unknown mode is still refused.
    if (drag.mode != Add() && drag.mode != Move() && drag.mode != Copy()) return std::nullopt;
    return drag;
}

QPixmap BlockDrag::Outline(const QImage& picture) {
    // With no picture there is still a 4 x 4 dashed box to drag.
    const QSize size = picture.isNull() ? QSize(4, 4) : picture.size();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setOpacity(0.6);
    if (!picture.isNull()) painter.drawImage(0, 0, picture);
    painter.setOpacity(1.0);
    // Black and white dashes show on light and dark maps alike.
    const QRect edge(0, 0, size.width() - 1, size.height() - 1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(edge);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(edge);
    return pixmap;
}

QImage BlockDrag::AtZoom(const QImage& picture, int zoom) {
    if (zoom <= 1 || picture.isNull()) return picture;
    // Only whole-number zooms; FastTransformation keeps pixels sharp.
    return picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
