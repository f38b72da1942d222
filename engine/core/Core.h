// Core.h: the parts of the engine's report model, and the header to read first. Each line names
// a public header and what it offers; include the ones you use.
//
// The engine's state
//   EngineContext.h               the engine's process-wide state, in one object (Engine())
//
// model/: the report, its pages and the objects on them
//   model/TrgReport.h             the report: pages, settings, events, files, building
//   model/TrgReportTypes.h        the small types of the report's properties and events
//   model/TrgPages.h              the ordered list of a report's pages
//   model/TrgPage.h               one page of the design: a report page or a dialog page
//   model/TrgViewList.h           the objects on one page, in z-order
//   model/TrgObject.h             the root of pages and objects: properties and methods by name
//   model/TrgPropRec.h            one entry of a property list
//   model/TrgFields.h             an object kind's fields described once: property list, by-name
//                                 access and the JSON form all read the same table
//   model/TrgView.h               the base of every object placed on a page
//   model/TrgViewClass.h          class references for objects on pages
//   model/TrgStretcheable.h       the base of objects whose height follows their content
//   model/TrgMemoView.h           text object
//   model/TrgPictureView.h        picture object
//   model/TrgLineView.h           line object
//   model/TrgBandView.h           band object
//   model/TrgSubReportView.h      sub-report object
//   model/TrgControl.h            the bases of dialog-page controls
//   model/AddInRegistry.h         the add-in object kinds
//   model/ObjectFactory.h         objects from the kind code and class name a file stores
//   model/UniqueNames.h           names for objects and pages that have none
//
// scripting/: how expressions and scripts reach the report
//   scripting/TInterpretator.h    the engine's script interpreter, connected to the report
//   scripting/ReportCommands.h    the report commands scripts call like functions
//   scripting/ReportLookupSources.h  the dictionary and fields as the value lookup sees them
//   scripting/TrgBuildControl.h   what scripts and report commands ask of a running build
//   scripting/BracketExpansion.h  substituting every bracketed expression of a text
//   scripting/BracketSubstitution.h  the text one bracketed expression shows, formatted
//
// format/: the stored forms
//   format/TrgStream.h            the stream primitives every stored format is made of
//   format/ReportForm.h           the report form stream (report files and what wraps them)
//   format/ReportTemplate.h       template files (.rgt)
//   format/ReportFormProperty.h   the host form's ReportForm property
//   format/FileReplacement.h      writing a whole file so that it is never half-written
//
// components/: the component model
//   components/TrgComponent.h     named objects that own components, forms found by name
//
// dictionary/: the data dictionary
//   dictionary/TrgDataDictionary.h  variables, field aliases and band data sources
//   dictionary/TrgDataAccess.h    what the report and its dictionary ask of the datasets
//
// prepared/: finished pages
//   prepared/TrgEMFPages.h        the store of finished pages, prepared report files (.rgp)
//   prepared/TrgCompressor.h      the compression hook of prepared report files
//
// drawing/: what objects do when they are drawn (the virtual drawing operations of TrgView.h
//   and the kinds; no public header of its own)
//   drawing/DrawingMath.h         the rounding and saturating sums of drawing
//
// printer/: the output device as the engine sees it
//   printer/TrgPrinter.h          the printer list, the current printer, the virtual printer
//   printer/PaperTable.h          the built-in paper sizes
//   printer/TrgPageMetrics.h      the geometry of a page format on the current printer
#pragma once
