// ReportForm.h: the report form stream: the one byte stream a report design is stored as
// (report files, the body of template files, the host form's ReportForm property).
//
// Layout of the current version (24), all numbers little-endian:
//   version byte 24; KeepPrinter i16 (a Boolean: -1 true, 0 false); TwoPass i16; printer
//   name (string; the virtual printer as the one-character string 1); then records, each
//   opened by a tag byte:
//     255  a page record (TrgPage::LoadFromStream / SaveToStream)
//     254  the data dictionary
//     253  end of the report data: reading stops (never written)
//     0-10 an object record, the tag being the object's ObjectKind: for 10 the class name,
//          then the page index byte, the end offset (i32, absolute, version 24 and above) and
//          the object's data (TrgView::LoadFromStream / SaveToStream)
//     11-252 invalid: the stream is damaged
//   A saved stream holds every page record, then every object record (page by page, each
//   page's objects in list order), then the dictionary record.
//
// Versions 21, 22 and 23 are read too; every record reader consults the engine's current
// stream version (EngineContext::CurrentStreamVersion), which a read sets to the version of
// the stream and a write to 24. A stream whose first byte is below 21 has no version byte and
// is read from its first byte as version 21. The versions are named below (kStreamVersion21
// ... kStreamVersion24), each with what it brought.
//
// Choices of the reader where a stream is odd or damaged (ReportFormReader.cpp):
//   - A first byte above the current version is refused ("Unsupported RGF format") and the
//     report is left as it was.
//   - A failure inside one object record is that record's: the object is dropped or kept as
//     far as it was read, and reading goes on at the record's end offset (version 24); an
//     older stream, having no end offsets, goes on where the object's reading stopped.
//   - An object record whose page index names no page is still read, into a scratch object
//     of its kind that is then dropped, so that the records after it are read as written
//     (version 24 could skip to the end offset; older versions could not).
//   - An end offset outside the stream, or one that does not lie past its record's first
//     byte (0, or pointing back to its own record's tag or before it), is refused and the
//     load fails as damaged: following it would read the same records again, without end.
//   - Anything else that leaves no sound place to go on from (an invalid tag, a page record
//     or header cut short) fails the load: the report is left with one empty page.
//   - KeepPrinter is kept as stored (any non-zero value is true); a write stores true as -1.
//
// The entry points are the report's, pages' and objects' own:
//     TrgReport::LoadFromStream / SaveToStream      the whole stream (LoadFromFile, SaveToFile)
//     TrgPages::LoadFromStream / SaveToStream       everything after the version byte
//     TrgPage::LoadFromStream / SaveToStream        one page record, after its tag
//     TrgView::LoadFromStream / SaveToStream        one object's data
// The dictionary record is the report's TrgDataDictionary in its stream form
// (TrgDataDictionary::LoadFromStream / SaveToStream). This header adds the shared constants,
// the FrameWidth coding and the copying of an object through a stream.
//
// Not here: the template file and the ReportForm property (they wrap this stream), the
// finished-page store.
#pragma once

#include "engine/core/format/TrgStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane {

class TrgView;

// The stream versions, each with what it brought.
// The first; its streams may lack the version byte. Strings and string lists in their old
// forms, pages and objects without names (named Page1, Memo1, ... on reading), and text
// objects that always wrap their words.
inline constexpr std::uint8_t kStreamVersion21 = 21;
// Text objects wrap their words only when their flag says so.
inline constexpr std::uint8_t kStreamVersion22 = 22;
// The current string forms; the design form stores object names, scripts and Visible; text
// objects' character sets count; the page record loses six bytes after the orientation.
inline constexpr std::uint8_t kStreamVersion23 = 23;
// End offsets of object records; object record versions (StreamMajor, StreamMinor);
// Restrictions, Tag, GapX and GapY; names in the finished-page form; text objects' line and
// character spacing; bands' own data; pages with name, paper bin, dialog-form fields and
// script.
inline constexpr std::uint8_t kStreamVersion24 = 24;

// The version every writer writes.
inline constexpr std::uint8_t kCurrentStreamVersion = kStreamVersion24;
// The oldest version with a version byte; a first byte below it means "version 21, no byte".
inline constexpr std::uint8_t kOldestStreamVersion = kStreamVersion21;

// Record tags.
inline constexpr std::uint8_t kTagPage = 255;
inline constexpr std::uint8_t kTagDictionary = 254;
inline constexpr std::uint8_t kTagEndOfReport = 253;
inline constexpr std::uint8_t kTagLastObjectKind = 10;

// Object record versions (version 24 streams): StreamMajor x 10 + StreamMinor, each with
// what it brought.
inline constexpr int kRecordVersion11 = 11;  // pictures store BlobType
inline constexpr int kRecordVersion21 = 21;  // bands store Master
// From this StreamMajor on, every object stores BandAlign.
inline constexpr std::uint8_t kRecordMajor2 = 2;

// The object record version every writer gives an object (its minor is the kind's).
inline constexpr std::uint8_t kStreamMajor = kRecordMajor2;

// Bounds a load holds damaged input to. A stream beyond them is refused as damaged.
inline constexpr std::size_t kMaxReportFormBytes = 256u * 1024u * 1024u;
inline constexpr int kMaxLoadedPages = 10000;
inline constexpr int kMaxLoadedObjects = 200000;

// FrameWidth as stored: a width without fractional part as that integer (1.0 as 1), any other
// width as round(width x 1000), halves to even. Reading: a stored value of at most 10 is the
// width itself, a larger one is thousandths. So 0.5 <-> 500, 2 <-> 2; a whole width above 10
// reads back as thousandths (11 -> 0.011), a fractional width below 0.0105 as a whole width.
std::int32_t EncodeFrameWidth(float width) noexcept;
float DecodeFrameWidth(std::int32_t stored) noexcept;

// The dictionary record of an empty dictionary: version mark -2 and three empty lists
// (14 bytes).
std::string EmptyDictionaryRecord();

// Copies `source` into `target` as the designer's copy and paste does: Name and ObjectKind,
// then everything a file keeps, through a design-form stream of version 24. The current stream
// version is 24 afterwards. Both must be of the same class for the data to fit; throws what
// reading throws otherwise.
void AssignObject(TrgView& target, TrgView& source);

}  // namespace orvane
