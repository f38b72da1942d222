// ObjectJson.h: a report object, and a picture's image, as `dump` writes them: the object's
// class and kind code, every field its kind stores (FieldJson.h), then what no field holds: a
// picture's image by type and length, the own data of a kind this tool does not know as bytes.
// Objects of design pages and of finished pages are written alike.
//
// Reading one back (for `compose`) is the same in reverse: the kind is created from Class and
// ObjectKind through the engine's object factory, the fields are set from their members, and
// an add-in kind's own bytes go through the kind's own stream reader. What the JSON does not
// carry cannot come back: a picture with an image (only its type and length are written) is
// refused, and so is an add-in class this program does not have.
//
// Not here: the documents around the objects (DumpCommand.cpp, ReportJson.h).
#pragma once

#include "engine/core/model/TrgPictureView.h"
#include "tools/orvane/JsonInput.h"
#include "tools/orvane/JsonWriter.h"

#include <memory>

namespace orvane {
class TrgView;
}

namespace orvane::tool {

// Writes `view` as one JSON object.
void writeObject(JsonWriter& json, TrgView& view);

// Writes a picture's image as {Type, Length}.
void writePicture(JsonWriter& json, const TrgPictureData& picture);

// A new object of the kind the members Class and ObjectKind name (one of them may be left
// out: a built-in kind is named by either, an add-in by its Class, kind 10). Both are taken
// from `members`. Throws JsonInputError for a kind or class this program does not have, or a
// Class and ObjectKind that name different kinds.
std::unique_ptr<TrgView> createObject(JsonMembers& members);

// Sets `view` (made by createObject from the same members) from the rest of the members: an
// add-in's OwnData {Length, Hex} first, through the kind's LoadFromStream, then the stored
// fields (which win over the same fields inside the own data), then a picture view's Picture,
// which must be {Type "None", Length 0}. Refuses any other member. Throws JsonInputError.
void readObject(JsonMembers& members, TrgView& view);

}  // namespace orvane::tool
