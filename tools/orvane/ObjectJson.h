// ObjectJson.h: a report object, and a picture's image, as `dump` writes them: the object's
// class and kind code, every field its kind stores (FieldJson.h), then what no field holds: a
// picture's image by type and length, the own data of a kind this tool does not know as bytes.
// Objects of design pages and of finished pages are written alike.
//
// Not here: the documents around the objects (DumpCommand.cpp), reading objects back.
#pragma once

#include "engine/core/model/TrgPictureView.h"
#include "tools/orvane/JsonWriter.h"

namespace orvane {
class TrgView;
}

namespace orvane::tool {

// Writes `view` as one JSON object.
void writeObject(JsonWriter& json, TrgView& view);

// Writes a picture's image as {Type, Length}.
void writePicture(JsonWriter& json, const TrgPictureData& picture);

}  // namespace orvane::tool
