// PreparedFileSeeds.cpp: writes a small starting corpus for the prepared file fuzzer: files of
// all three layouts (the current one with text, picture, line and band records; one without a
// version byte; the oldest, with a metafile page), so that mutation starts from valid files.
//
//     prepared_file_seeds CORPUS_DIRECTORY
#include "SeedCorpus.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/TrgStream.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace orvane;

// A placeable metafile with one rectangle.
std::string smallMetafile() {
    const std::uint8_t bytes[] = {
        0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 0xE8, 0x03, 0, 0, 0, 0, 0x31,
        0x8B,                                                   // placeable header (checksum of its
                                                                // first ten words)
        1, 0, 9, 0, 0, 3, 24, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0,  // standard header
        7, 0, 0, 0, 0x1B, 0x04, 100, 0, 100, 0, 0, 0, 0, 0,     // Rectangle
        3, 0, 0, 0, 0, 0,                                       // end of file
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string currentLayout() {
    TrgReport report;
    TrgPage& design = report.Pages.Add();
    report.EMFPages.Add(design);
    report.EMFPages.Add(design);
    TrgMemoView memo;
    memo.SetName("Memo1");
    memo.Left = 10;
    memo.Top = 10;
    memo.Width = 100;
    memo.Height = 20;
    memo.FrameTyp = 15;
    memo.FillColor = 0xFF;
    memo.WorkLines = {"Total", "1 234,50"};
    TrgPictureView picture;
    picture.Width = 50;
    picture.Height = 50;
    const std::string metafile = smallMetafile();
    picture.Picture.Kind = TrgPictureKind::Metafile;
    picture.Picture.Bytes.assign(metafile.begin(), metafile.end());
    TrgLineView line;
    line.Width = 100;
    TrgBandView band;
    for (TrgView* view : std::vector<TrgView*>{&memo, &picture, &line, &band})
        AppendPageRecord(report.EMFPages[0].Stream, *view);
    std::ostringstream file;
    report.EMFPages.SaveToStream(file);
    return file.str();
}

std::string withoutVersionByte() {
    TrgStreamWriter file;
    file.WriteByte(0);
    file.WriteString("Virtual printer");
    file.WriteI32(1);
    const std::uint64_t next = file.WritePlaceholderI32();
    file.WriteU16(9);
    file.WriteI32(2100);
    file.WriteI32(2970);
    file.WriteByte(0);
    file.WriteByte(1);
    file.WriteByte(24);
    file.PatchEndOffset(next);
    return file.Bytes();
}

std::string oldestLayout() {
    TrgStreamWriter file;
    file.WriteBytes(std::string("Virtual printer\0", 16));
    file.WriteI32(1);
    const std::uint64_t next = file.WritePlaceholderI32();
    file.WriteU16(9);
    file.WriteI32(2100);
    file.WriteI32(2970);
    file.WriteByte(1);
    file.WriteByte(1);
    file.WriteBytes(smallMetafile());
    file.PatchEndOffset(next);
    return file.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    orvane::InitializeEngine();
    const std::vector<std::string> seeds = {currentLayout(), withoutVersionByte(), oldestLayout()};
    return orvane::fuzz::writeSeedCorpus("prepared_file_seeds", argc, argv, seeds);
}
