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
// own bytes: ObjectJson.h), the documents around the objects (DumpCommand.cpp, ReportJson.h).
#pragma once

#include "tools/orvane/JsonInput.h"
#include "tools/orvane/JsonReader.h"
#include "tools/orvane/JsonWriter.h"

#include <string>

namespace orvane {
class TrgObject;
}

namespace orvane::tool {

// Writes the stored fields of `object` as members of the JSON object being written.
void writeStoredFields(JsonWriter& json, TrgObject& object);

// Sets the stored fields of `object` from the members of the JSON object `members` reads,
// taking each member that names a stored field (and, for a group such as Font, refusing any
// member of its object that names none); the caller takes the members that are not fields and
// then calls members.rejectUnread(). A field whose member is absent keeps its value. A member
// of the wrong type or out of its field's range throws JsonInputError naming its path
// ("Pages[0].Objects[2].Flags: expected an integer from 0 to 65535"); the fields set
// before it keep their new values.
void readStoredFields(JsonMembers& members, TrgObject& object);

// The same for a JSON object that holds stored fields only: any other member is refused as
// unknown. Paths start at `path` ("" for the document itself).
void readStoredFields(const JsonNode& node, TrgObject& object, const std::string& path = "");

}  // namespace orvane::tool
