// ShapeObjects.h: the shape, check box and rounded rectangle kinds as one add-in: registering
// them (their tool buttons and hints, report files that use them), removing them again, and
// the named constants scripts and expressions use with them.
//
//     RegisterShapeObjects();   // the designer's three tool buttons
//
// Not here: the kinds themselves (TrgShapeView.h, TrgCheckBoxView.h, TrgRoundRectView.h).
#pragma once

namespace orvane {

class TrgVariables;

void RegisterShapeObjects();
void UnregisterShapeObjects();

// (Re)defines the constants of each kind in `constants`: skRectangle ... skDiagonal2;
// csCross, csCheck; gsHorizontal ... gsHorizCenter (Bytes). Creating an object of the kind
// does this for the engine's GlobalConstants.
void DefineShapeConstants(TrgVariables& constants);
void DefineCheckBoxConstants(TrgVariables& constants);
void DefineRoundRectConstants(TrgVariables& constants);

}  // namespace orvane
