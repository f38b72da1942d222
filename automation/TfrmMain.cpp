// TfrmMain.cpp: the request window: its layout, the design and report requests, and the
// publishing of the request's values as global variables.
//
// The window's texts ("Orvane", "&Дизайн", "Новый отчет") belong to the window's own layout,
// not to the string table, so they are written here as they appear.

#include "automation/TfrmMain.h"

#include "engine/core/EngineContext.h"
#include "engine/core/model/TrgReport.h"
#include "engine/expr/EngineErrors.h"
#include "engine/expr/Value.h"
#include "output/SystemPrinterDevice.h"
#include "output/TrgCSVExport.h"
#include "output/TrgHTMExport.h"
#include "output/TrgPDFExport.h"
#include "output/TrgRTFExport.h"
#include "output/TrgTextExport.h"
#include "platform/com/BString.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalWindow.h"
#include "platform/text/CodePage.h"
#include "resources/StringIds.h"
#include "resources/TrgLocale.h"

#include <QFont>
#include <QPushButton>
#include <QString>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace orvane {

namespace {

constexpr const char* kWindowCaption = "Orvane";
constexpr const char* kCaptionSeparator = " -- ";
constexpr const char* kNewReportCaption = "Новый отчет";
constexpr const char* kDesignButtonCaption = "&Дизайн";

// Widgets need the process's widget application, made on this (the user-interface) thread.
// Called before the window's QWidget base is built; answers the base's parent (none).
QWidget* prepareTopLevelWindow() {
    if (!gui::isUserInterfaceThread())
        throw std::logic_error("The request window must be created on the user-interface thread");
    if (!gui::ensureApplication())
        throw std::runtime_error(
            "The request window needs a widget application, but the process has a Qt "
            "application that cannot show windows");
    return nullptr;
}

// True when a file (not a directory) of that name exists.
bool reportFileExists(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::path(fileName), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// The file name without its directory: everything after the last '/'.
std::string fileNameWithoutDirectory(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// The type names the conversion error uses for a variant's type.
std::string variantTypeName(VARTYPE vt) {
    std::string prefix;
    if ((vt & VT_ARRAY) != 0) prefix = "Array ";
    switch (vt & VT_TYPEMASK) {
    case VT_EMPTY: return prefix + "Empty";
    case VT_NULL: return prefix + "Null";
    case VT_I2: return prefix + "Smallint";
    case VT_I4: return prefix + "Integer";
    case VT_R4: return prefix + "Single";
    case VT_R8: return prefix + "Double";
    case VT_CY: return prefix + "Currency";
    case VT_DATE: return prefix + "Date";
    case VT_BSTR: return prefix + "OleStr";
    case VT_DISPATCH: return prefix + "Dispatch";
    case VT_ERROR: return prefix + "Error";
    case VT_BOOL: return prefix + "Boolean";
    case VT_VARIANT: return prefix + "Variant";
    case VT_UNKNOWN: return prefix + "Unknown";
    case VT_DECIMAL: return prefix + "Decimal";
    case VT_I1: return prefix + "ShortInt";
    case VT_UI1: return prefix + "Byte";
    case VT_UI2: return prefix + "Word";
    case VT_UI4: return prefix + "LongWord";
    case VT_I8: return prefix + "Int64";
    case VT_UI8: return prefix + "UInt64";
    case VT_INT: return prefix + "Integer";
    case VT_UINT: return prefix + "LongWord";
    default: return prefix + "Unknown";
    }
}

// Empty, or an interface-holding variant without an interface. Null is a value, not clear.
bool isClear(const VARIANT& variant) {
    switch (variant.vt) {
    case VT_EMPTY: return true;
    case VT_UNKNOWN: return variant.punkVal == nullptr;
    case VT_DISPATCH: return variant.pdispVal == nullptr;
    default: return false;
    }
}

// The standard variant-to-text conversion (current locale), as UTF-8.
std::string variantText(const VARIANT& variant) {
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, &variant, 0, VT_BSTR)))
        throw EConvertError("Could not convert variant of type (" + variantTypeName(variant.vt) +
                            ") into type (String)");
    const com::BString owned = com::BString::attach(text.bstrVal);
    return owned.toUtf8();
}

}  // namespace

TfrmMain::TfrmMain()
    : QWidget(prepareTopLevelWindow(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      report_(std::make_unique<TrgReport>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    move(192, 107);
    resize(278, 91);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    button1_ = new QPushButton(QString::fromUtf8(kDesignButtonCaption), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(97, 32, 75, 25);
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The engine's printer meets the installed printers with the first request rather than at
    // library load: loading the library then neither starts the toolkit nor asks the spooler.
    if (Engine().GlobalPrinter().Target() == nullptr) AttachSystemPrinters();

    report_->Name = "rgReport1";
    report_->InitialZoom = TrgPreviewZoom::pzDefault;
    report_->PreviewButtons = TrgPreviewButtons::Default().Exclude(TrgPreviewButton::pbPageSetup);

    // Each filter registers itself as it is made: the Save command lists them in this order.
    textExport_ = std::make_unique<TrgTextExport>("rgTextExport1");
    rtfExport_ = std::make_unique<TrgRTFExport>("rgRTFExport1");
    rtfExport_->ScaleX = 1.3;
    csvExport_ = std::make_unique<TrgCSVExport>("rgCSVExport1");
    csvExport_->Delimiter = ';';
    htmExport_ = std::make_unique<TrgHTMExport>("rgHTMExport1");
    pdfExport_ = std::make_unique<TrgPDFExport>("rgPDFExport1");
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::RunReport(const RequestValues& values, const std::string& fileName,
                         std::uint16_t copies, bool preview) {
    if (fileName.empty()) return;
    const std::string name = text::fromSystemCodePage(fileName);
    // The loader reports problems with the content itself and still succeeds for an existing
    // file, so the steps below run on whatever the load left.
    if (!report_->LoadFromFile(name)) return;
    report_->Title = fileNameWithoutDirectory(name);
    ApplyValues(values);
    if (!report_->Prepare()) return;
    if (preview) report_->ShowPrepared();
    else report_->PrintPrepared("", copies, true, TrgPageParity::PrintAll);
}

void TfrmMain::RunDesign(const RequestValues& values, const std::string& fileName) {
    std::string caption = Caption() + kCaptionSeparator;
    const std::string name = fileName.empty() ? std::string() : text::fromSystemCodePage(fileName);
    if (!name.empty() && reportFileExists(name)) {
        caption += report_->LoadFromFile(name) ? fileNameWithoutDirectory(name)
                                               : std::string(kNewReportCaption);
        ApplyValues(values);
    } else {
        caption += kNewReportCaption;
    }
    setWindowTitle(QString::fromStdString(caption));
    gui::runModal(this);
}

void TfrmMain::ApplyValues(const RequestValues& values) {
    TrgVariables& variables = Engine().GlobalVariables();
    for (std::size_t pair = 0; pair < RequestValues::PairCount; ++pair) {
        const VARIANT& value = values.value(pair);
        const VARIANT& name = values.name(pair);
        if (isClear(value) || isClear(name)) continue;
        const std::string valueText = variantText(value);
        const std::string nameText = variantText(name);
        variables.SetVariable(nameText, Value::string(valueText));
    }
}

void TfrmMain::Release() { gui::releaseLater(this); }

std::string TfrmMain::Caption() const { return windowTitle().toStdString(); }

void TfrmMain::Button1Click() {
    // An error must not unwind through the window system's event handling; it is shown to the
    // user as the application shows errors of its event handlers, and the window stays open.
    try {
        static_cast<void>(report_->Design());
    } catch (const std::exception& error) {
        gui::messageBox(error.what(), resources::RgLocale().LoadStr(resources::kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
    } catch (...) {
        gui::messageBox("The designer failed with an unknown error",
                        resources::RgLocale().LoadStr(resources::kStrError),
                        gui::MB_OK | gui::MB_ICONERROR);
    }
}

}  // namespace orvane
