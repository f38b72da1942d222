// ShapeObjects.cpp: registration of the three kinds and their named constants.
#include "addins/shapes/ShapeObjects.h"

#include "addins/shapes/GradientFill.h"
#include "addins/shapes/TrgCheckBoxView.h"
#include "addins/shapes/TrgRoundRectView.h"
#include "addins/shapes/TrgShapeView.h"
#include "engine/core/model/AddInRegistry.h"
#include "engine/expr/TrgVariables.h"
#include "resources/StringIds.h"

#include <string>

namespace orvane {

void RegisterShapeObjects() {
    // Each kind is registered with its resource name and its hint's string id as decimal text.
    RegisterObject(TrgShapeView::StaticClass(), "RG_SHAPE",
                   std::to_string(resources::kStrInsertShapeObject));
    RegisterObject(TrgCheckBoxView::StaticClass(), "RG_CHECKBOXVIEW",
                   std::to_string(resources::kStrInsertCheckBoxObject));
    RegisterObject(TrgRoundRectView::StaticClass(), "RG_ROUNDRECTVIEW",
                   std::to_string(resources::kStrInsertRoundRectObject));
}

void UnregisterShapeObjects() {
    // The kinds are removed in the reverse order of their registration.
    UnregisterObject(TrgRoundRectView::StaticClass());
    UnregisterObject(TrgCheckBoxView::StaticClass());
    UnregisterObject(TrgShapeView::StaticClass());
}

void DefineShapeConstants(TrgVariables& constants) {
    // Each constant is a Byte with the value of the C++ constant of the same name; calling this
    // again overwrites the values.
    constants.SetVariable("skRectangle", Value::byte(skRectangle));
    constants.SetVariable("skRoundRectangle", Value::byte(skRoundRectangle));
    constants.SetVariable("skEllipse", Value::byte(skEllipse));
    constants.SetVariable("skTriangle", Value::byte(skTriangle));
    constants.SetVariable("skDiagonal1", Value::byte(skDiagonal1));
    constants.SetVariable("skDiagonal2", Value::byte(skDiagonal2));
}

void DefineCheckBoxConstants(TrgVariables& constants) {
    constants.SetVariable("csCross", Value::byte(csCross));
    constants.SetVariable("csCheck", Value::byte(csCheck));
}

void DefineRoundRectConstants(TrgVariables& constants) {
    // The names are set in a different order from their declaration, which does not matter because
    // each value comes from GradientFill.h.
    constants.SetVariable("gsVertical", Value::byte(gsVertical));
    constants.SetVariable("gsHorizontal", Value::byte(gsHorizontal));
    constants.SetVariable("gsElliptic", Value::byte(gsElliptic));
    constants.SetVariable("gsRectangle", Value::byte(gsRectangle));
    constants.SetVariable("gsHorizCenter", Value::byte(gsHorizCenter));
    constants.SetVariable("gsVertCenter", Value::byte(gsVertCenter));
}

}  // namespace orvane
