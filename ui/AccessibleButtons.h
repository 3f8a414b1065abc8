#pragma once
// Check boxes and radio buttons as a screen reader meets them: each is
// named and reported by its kind (a radio button as a radio button, also
// where a screen makes a set of them exclusive by hand), and its
// accessible action is a click, so it runs the screen's field rules and
// exclusivity exactly as a mouse click or the space bar does.

// Installs the interface for every check box and radio button of the
// program; once, after the application object exists.
void InstallAccessibleButtons();
