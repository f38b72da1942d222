// ReportLoaderSeeds.cpp: writes a small starting corpus for the report loader fuzzer: report
// form streams the engine itself writes (every built-in kind, a dialog page, an add-in record, a
// dialog page holding every control kind) and hand-built streams of the older versions, so that
// mutation starts from valid files.
//
//     report_loader_seeds CORPUS_DIRECTORY
#include "dialogs/DialogControls.h"
#include "dialogs/database/TrgADOQuery.h"
#include "dialogs/database/TrgADOTable.h"
#include "engine/core/EngineContext.h"
#include "engine/core/format/ReportForm.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/core/model/ObjectFactory.h"
#include "engine/core/model/TrgBandView.h"
#include "engine/core/model/TrgLineView.h"
#include "engine/core/model/TrgMemoView.h"
#include "engine/core/model/TrgPictureView.h"
#include "engine/core/model/TrgReport.h"
#include "engine/core/model/TrgSubReportView.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace orvane;

// Opens the file in binary mode, so bytes such as "\r" and "\0" in a stream are written unchanged;
// the temporary stream is closed at the end of the statement.
void writeSeed(const std::filesystem::path& directory, const std::string& name,
               const std::string& bytes) {
    std::ofstream(directory / name, std::ios::binary) << bytes;
}

// Each seed made this way is the engine's own writer output, so it is a stream the loader is built
// to read back.
std::string savedReport(const TrgReport& report) {
    TrgStreamWriter out;
    report.SaveToStream(out);
    return out.TakeBytes();
}

// Common part of an object of versions 22 and 23, without its name.
void writeOldCommonPart(TrgStreamWriter& out, bool currentForms) {
    for (const std::int32_t v : {10, 20, 100, 18}) out.WriteI32(v);
    out.WriteU16(3);
    out.WriteU16(15);
    out.WriteI32(1);
    out.WriteI32(0);
    out.WriteU16(0);
    out.WriteI32(0x1FFFFFFF);
    out.WriteI32(0);
    if (currentForms) {
        out.WriteString("");
        out.WriteStringList({"Old", "text"});
        out.WriteStringList({});
        out.WriteI16(-1);
    } else {
        out.WriteByte(0);                               // CustomFormat, old form
        out.WriteBytes(std::string("Old\rtext\0", 9));  // Memo, old form
    }
}

// Builds a one-page report holding a memo and a line in an older layout. Two flags decide the
// bytes. A version above 21 gets a leading version byte. A version of 23 or more gets the current
// string forms. So version 22 writes the byte 22 with the old forms, and version 21 writes
// neither.
std::string oldVersionReport(std::uint8_t version) {
    const bool currentForms = version >= 23;
    TrgStreamWriter out;
    // A version 21 stream has no version byte and starts directly with the two 16-bit values.
    if (version > 21) out.WriteByte(version);
    out.WriteI16(0);
    out.WriteI16(0);
    if (currentForms) {
        out.WriteString("");
    } else {
        out.WriteBytes(std::string("\x01\0", 2));
    }
    out.WriteByte(kTagPage);
    out.WriteI32(9);  // no marker: the size code itself
    out.WriteI32(2100);
    out.WriteI32(2970);
    for (int i = 0; i < 4; ++i) out.WriteI32(36);
    out.WriteByte(0);
    // Only versions below 23 carry these six extra zero bytes in the page record.
    if (version < 23) out.WriteBytes(std::string(6, '\0'));
    out.WriteI16(0);
    out.WriteI16(-1);
    out.WriteI32(1);
    out.WriteI32(0);
    out.WriteByte(kObjectKindMemo);
    out.WriteByte(0);
    // Only version 23 writes an object name; for 22 and 21 the common part follows the kind bytes
    // directly.
    if (version == 23) out.WriteString("Memo1");
    writeOldCommonPart(out, currentForms);
    if (currentForms) {
        out.WriteString("Arial");
    } else {
        out.WriteBytes(std::string("Arial\0", 6));
    }
    out.WriteI32(10);
    out.WriteI16(0);
    out.WriteI32(0);
    out.WriteI32(0);
    out.WriteI16(1);
    out.WriteU16(2);
    out.WriteI32(0);
    out.WriteI32(0xFFFFFF);
    if (currentForms) {
        out.WriteString("");
    } else {
        out.WriteByte(0);
    }
    // The line object carries only the common part, with no font fields after it.
    out.WriteByte(kObjectKindLine);
    out.WriteByte(0);
    if (version == 23) out.WriteString("Line1");
    writeOldCommonPart(out, currentForms);
    return out.TakeBytes();
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the corpus directory, is accepted; anything else exits with code 2.
    if (argc != 2) {
        std::cerr << "usage: report_loader_seeds CORPUS_DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    // Creates the directory if it is missing; std::filesystem throws if it cannot be created.
    std::filesystem::create_directories(directory);
    InitializeEngine();
    // Registers the table and query under the same names and numbers as the loader fuzzer, so the
    // records written here are of classes the fuzzer's loader knows.
    RegisterControl(TrgADOTable::StaticClass(), "RG_ADOTABLECONTROL", "55471");
    RegisterControl(TrgADOQuery::StaticClass(), "RG_ADOQUERYCONTROL", "55472");
    {
        TrgReport empty;
        writeSeed(directory, "empty-report", savedReport(empty));

        TrgReport report;
        report.TwoPass = -1;
        TrgPage& page = report.Pages.Add();
        auto band = std::make_unique<TrgBandView>();
        // These bands point at the names Band2 and Band3, which no band on this page has.
        band->ChildBand = "Band2";
        band->Master = "Band3";
        page.Objects.Add(std::move(band));
        auto memo = std::make_unique<TrgMemoView>();
        memo->Memo = {"Total: [Sum]", ""};
        memo->Script = {"begin", "end"};
        memo->Tag = "[Tag]";
        memo->FrameWidth = 0.5f;
        memo->HighlightCondition = "Sum > 0";
        page.Objects.Add(std::move(memo));
        auto picture = std::make_unique<TrgPictureView>();
        picture->Picture.Kind = TrgPictureKind::Jpeg;
        picture->Picture.Bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16};
        page.Objects.Add(std::move(picture));
        page.Objects.Add(std::make_unique<TrgSubReportView>());
        page.Objects.Add(std::make_unique<TrgLineView>());
        TrgPage& dialog = report.Pages.Add();
        dialog.PageType = ptDialog;
        dialog.Caption = "Ask";
        dialog.Script = {"x := 1;"};
        report.Dictionary.Variables.SetVariable(" Totals", Value::string(""));
        report.Dictionary.Variables.SetVariable("Net", Value::string("Table1.\"Amount\" * 0.8"));
        report.Dictionary.FieldAliases.SetVariable("Table1", Value::string("Orders"));
        report.Dictionary.FieldAliases.SetVariable("Table1.Amount", Value::string(""));
        report.Dictionary.BandDatasources.SetVariable("_Table1", Value::string("Orders"));
        writeSeed(directory, "every-kind", savedReport(report));

        // A table and a query of a dialog page (no connection: the fuzzer registers none).
        TrgReport database;
        TrgPage& components = database.Pages.Add();
        components.PageType = ptDialog;
        // The table is owned by the page's object list, so the reference stays valid while
        // database lives.
        auto& table =
            static_cast<TrgADOTable&>(components.Objects.Add(std::make_unique<TrgADOTable>()));
        table.SetName("Customers");
        table.SetPropValue("TableName", Value::string("Customers"));
        table.SetPropValue("Filter", Value::string("Company LIKE 'A*' AND CustNo <> NULL"));
        table.SetPropValue("MasterFields", Value::string("CustNo;Region"));
        db::DbFieldDef custNo;
        custNo.DataType = db::ftInteger;
        custNo.FieldName = "CustNo";
        table.Dataset().SetFieldDefs({custNo});
        auto& query =
            static_cast<TrgADOQuery&>(components.Objects.Add(std::make_unique<TrgADOQuery>()));
        query.SetName("Orders");
        query.SetSQL({"SELECT * FROM Orders", "WHERE CustNo = :CustNo AND OrderDate >= :DateFrom"});
        query.SetPropValue("DataSource", Value::string("Customers"));
        query.SetParamExpression("DateFrom", db::ParamType::Date, "DateFrom");
        db::DbFieldDef company;
        company.DataType = db::ftString;
        company.FieldName = "Company";
        company.Size = 40;
        company.Lookup = true;
        company.KeyFields = "CustNo";
        // The lookup field points at the table's dataset, which exists for as long as the database
        // report does.
        company.LookupDataSet = &table.Dataset();
        company.LookupKeyFields = "CustNo";
        company.LookupResultField = "Company";
        query.Dataset().SetFieldDefs({custNo, company});
        try {
            query.SetActive(true);  // fails without a connection; stored as active all the same
        } catch (const std::exception&) {}
        writeSeed(directory, "database-components", savedReport(database));

        // An add-in record of a class nobody registered, with its end offset.
        TrgStreamWriter addIn;
        // Copies the first nine bytes of an empty report's stream as the report header before the
        // hand-built page. This depends on the writer's header being exactly that long.
        addIn.WriteBytes(savedReport(empty).substr(0, 9));
        addIn.WriteByte(kTagPage);
        // Saves the first page of the every-kind report, so its objects come before the add-in
        // record.
        report.Pages[0].SaveToStream(addIn);
        addIn.WriteByte(kObjectKindAddIn);
        addIn.WriteString("TrgFramedMemoView");
        addIn.WriteByte(0);
        // The placeholder comes before the memo data and is patched only after the eight padding
        // bytes. Its end offset therefore spans both the memo and the padding.
        const std::uint64_t end = addIn.WritePlaceholderI32();
        TrgMemoView framed;
        framed.SaveToStream(addIn);
        addIn.WriteBytes(std::string(8, '\0'));
        addIn.PatchEndOffset(end);
        addIn.WriteByte(kTagEndOfReport);
        writeSeed(directory, "framed-memo", addIn.TakeBytes());
    }
    {
        // A dialog page with one control of every kind, each with some own data.
        RegisterDialogControls();
        TrgReport report;
        TrgPage& dialog = report.Pages.Add();
        dialog.PageType = ptDialog;
        dialog.Script = {"Edit1.Text := 'x'"};
        const TrgAddInRegistry& kinds = Engine().AddInObjects();
        // i counts every registry entry, including non-controls, so Top keeps gaps; for example,
        // the entry at index 3 gets Top 90.
        for (int i = 0; i < kinds.Count(); ++i) {
            if (!kinds[i].IsControl) continue;
            TrgView& control = dialog.Objects.Add(
                CreateObject(kObjectKindAddIn, kinds[i].ObjectClass->ClassName()));
            // Each control is named after its base name with "1" added, so every name on the
            // dialog page differs as long as the base names do.
            control.SetName(std::string(control.BaseName()) + "1");
            control.Top = 30 * i;
            control.Script = {"y := 1"};
            control.DoMethod("ITEMS.ADD", Value::string("'Paris;PAR'"));
            control.SetPropValue("CAPTION", Value::string("Caption"));
            control.SetPropValue("LISTSOURCE", Value::string("Query1"));
        }
        writeSeed(directory, "dialog-controls", savedReport(report));
    }
    // The three old layouts are 23 with names and current strings, 22 with a version byte and old
    // forms, and 21 with no version byte.
    writeSeed(directory, "version-23", oldVersionReport(23));
    writeSeed(directory, "version-22", oldVersionReport(22));
    writeSeed(directory, "version-21", oldVersionReport(21));
    // Finalizes the engine only after every seed has been written.
    FinalizeEngine();
    return 0;
}
