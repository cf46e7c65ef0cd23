// The window from the keyboard: Enter presses the button a field belongs to or the focused
// button, and a field the focus leaves shows the beginning of its number again.
#pragma once

class QWidget;

// Enter (Return or the keypad's Enter) in a field of the coordinate system presses cmd1, in v0 or
// a it presses cmd3, and on a button it presses that button: the same click as the mouse's, so
// the same operation runs, nested in a running drawing like any click. A held key presses once.
void useKeyboard(QWidget& window);
