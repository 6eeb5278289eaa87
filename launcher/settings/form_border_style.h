#pragma once

// The form border styles of the window toolkit, in its own order.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
