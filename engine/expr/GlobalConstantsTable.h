// GlobalConstantsTable.h: the named constants every expression can use (clRed, mrOk, CRLF,
// rgtaCenter, mb_YesNo, ...), written into the engine's GlobalConstants list when the engine
// starts.
//
//   colours        clWhite .. clAqua (red in the low byte), clTransparent 0x1FFFFFFF, the
//                  system colours clScrollBar .. clInfoBk (0x80000000 + index)    Integer
//   mrNone mrOk mrCancel mrYes mrNo                        0 1 2 6 7             Byte
//   CRLF                                                   carriage return, line feed
//   Null                                                   Null
//   fsBold fsItalic fsUnderline fsStrikeOut                2 1 4 8               Byte
//   rgftNone rgftRight rgftBottom rgftLeft rgftTop         0 1 2 4 8             Byte
//   rgtaLeft rgtaRight rgtaCenter rgtaVertical rgtaMiddle rgtaDown  0 1 2 4 8 16 Byte
//   baNone baLeft baRight baCenter baWidth baBottom baTop baRest    0 .. 7       Byte
//   psSolid psDash psDot psDashDot psDashDotDot psDouble   0 .. 5                Byte
//   mb_Ok mb_OkCancel mb_YesNo mb_YesNoCancel              0 1 4 3               Byte
//   mb_IconError mb_IconQuestion mb_IconInformation mb_IconWarning  16 32 64 48  Byte
//
// Not here: the constants of add-in object kinds (they add theirs when their objects are
// created) and of the picture object.
#pragma once

namespace orvane {

class TrgVariables;

// Sets every constant above in `constants` (existing entries of those names are replaced).
void RegisterGlobalConstants(TrgVariables& constants);

}  // namespace orvane
