// RtfSeeds.cpp: writes a small starting corpus for the RTF fuzzer: texts in the conventions of
// word processors (code pages, Unicode escapes, lists of both kinds, a table, skipped
// destinations) and the writer's own output, so that mutation starts from valid RTF.
//
//     rtf_seeds CORPUS_DIRECTORY
#include "SeedCorpus.h"

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextDocument>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kWordProcessorTexts = {
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
    "{\\f1\\fnil\\fcharset204 Times;}}{\\colortbl ;\\red255\\green0\\blue0;}"
    "{\\*\\generator Riched20}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 Caf\\'e9 "
    "{\\b\\cf1 bold}\\f1\\'cf\\'f0\\par\\pard\\qc\\li720\\fi-360 centre\\par}",
    "{\\rtf1\\uc1 \\u1055?\\u1088?{\\uc2\\u26085\\'93\\'fa}\\u-10179?\\u-8704?\\tab\\line"
    "\\~\\-\\_\\{\\}\\\\\\emdash}",
    "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt"
    "\\pnf1{\\pntxtb\\'b7}}\\fi-360\\li720 one\\par{\\pntext\\f1\\'b7\\tab}two\\par}",
    "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
    "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226?;}}\\listid5}}{\\*\\listoverridetable"
    "{\\listoverride\\listid5\\ls1}}\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par}",
    "{\\rtf1\\trowd\\trgaph108\\cellx1440\\cellx2880\\pard\\intbl a\\cell b\\cell\\row"
    "\\pard\\intbl c\\cell d\\par e\\cell\\trowd\\cellx1000\\cellx3000\\row\\pard after\\par}",
    "{\\rtf1{\\info{\\title t}}{\\stylesheet{\\s0 Normal;}}{\\header h}{\\*\\unknown u}"
    "{\\pict\\bin4 {}{}x}{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}{\\super 2}{\\sub 3}"
    "\\strike s\\ul u\\ulnone\\highlight1 h\\plain\\sl-240 p}",
};

std::string writerOutput() {
    std::string all;
    for (const std::string& text : kWordProcessorTexts) all += text.substr(6, text.size() - 7);
    return orvane::richtext::writeRtf(*orvane::richtext::readRtf("{\\rtf1" + all + "}"));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> seeds = kWordProcessorTexts;
    seeds.push_back(writerOutput());
    return orvane::fuzz::writeSeedCorpus("rtf_seeds", argc, argv, seeds);
}
