// TrgObject.h: the root of the report model's objects: every object placed on a page
// (TrgView) and every page of the design (TrgPage).
//
// Its place in the model is the by-name property and method access that pages and objects
// share (a property list, reading and writing properties by name, calling methods by name),
// which scripts, expressions and the designer's inspector go through. For now it is the common
// base only: objects of the model are owned by their containers, never copied, and destroyed
// through this base.
//
// Not here: objects on pages (TrgView.h), pages (TrgPage.h).
#pragma once

namespace orvane {

class TrgObject {
public:
    virtual ~TrgObject() = default;
    TrgObject(const TrgObject&) = delete;
    TrgObject& operator=(const TrgObject&) = delete;

protected:
    TrgObject() = default;
};

}  // namespace orvane
