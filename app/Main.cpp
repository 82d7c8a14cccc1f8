/*
 * Gives the program its entry point, which creates and runs the application object.
 */
#include "app/TavloEditorApplication.h"

START_JUCE_APPLICATION (TavloEditorApplication)
