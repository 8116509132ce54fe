#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "BlockDesign.h"

// The block types of the shipped catalogue, one list per district.
namespace BlockDesigns {

std::vector<BlockDesign> Slum();
std::vector<BlockDesign> Middle();
std::vector<BlockDesign> Center();
// The empty lot, the fill type of the editor.
BlockDesign EmptyLot();

// All types, ordered by type number.
std::vector<BlockDesign> All();
// The picture of a type: its art, its headquarters sites, the road ring.
QImage Paint(const BlockDesign& design);
// The start-point offsets text of the data file: 4 characters a site.
QString OffsetsText(const BlockDesign& design);
// The file name of the picture of a type, exactly as written to disk.
QString PictureFileName(int type);

// A district's designs share their class letter and ground colour.
struct District {
    char classLetter;
    QColor ground;
};
// One design of a district; hq gives it the centre sites, lying means its
// art is drawn for the block turned on its side.
BlockDesign Make(const District& district, int type, int w, int h, const char* name,
                 const char* depicts, void (*paint)(BlockCanvas&), bool hq = false,
                 bool lying = false);

// The four cells in the middle of a block: its headquarters sites. They are
// closed under mirroring, so mirrored quarters of a map keep their sites.
std::vector<QPoint> CentreSites(int width, int height);

}  // namespace BlockDesigns
