// FieldJson.h: the stored fields of a report object or page as members of a JSON object, and
// back, driven by the kind's field table (engine/core/model/TrgFields.h), so that `dump` prints
// and `compose` reads every field a kind describes without naming them one by one.
//
// A field is written under its name; the fields named "Font.Name", "Font.Size", ... become the
// object Font with the members Name, Size, ..., placed where the first of them stands. Integers
// are numbers (unsigned fields as unsigned), FrameWidth and other reals numbers, Booleans true or
// false, texts strings, string lists arrays of strings.
//
// Not here: what is not a field (an object's class and kind code, a picture's image, an add-in's
// own bytes: ObjectJson.h), the document around the objects (DumpCommand.cpp).
#pragma once

#include "tools/orvane/JsonReader.h"
#include "tools/orvane/JsonWriter.h"

namespace orvane {
class TrgObject;
}

namespace orvane::tool {

// Writes the stored fields of `object` as members of the JSON object being written.
void writeStoredFields(JsonWriter& json, TrgObject& object);

// Sets the stored fields of `object` from the members of `node` (a JSON object); a field whose
// member is absent keeps its value. A member of the wrong type or out of its field's range
// throws std::runtime_error naming the field; the fields set before it keep their new values.
void readStoredFields(const JsonNode& node, TrgObject& object);

}  // namespace orvane::tool
