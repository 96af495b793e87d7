#pragma once

#include "core/navigation/navigation.h"

#include <QString>
#include <vector>

// Every page of the product in one list, for whatever needs to visit them all in turn (the
// self-test, a memory benchmark): each shell tab, then each page opened over the shell.
namespace PageTour {

// What a page must be handed to open; TourProperties makes it.
enum class Needs {
    Nothing,
    Email,       // the address a code was sent to
    Chapter,     // a Chapter of the content bank
    Article,     // a news article
    QuizSession, // a running quiz
    QuizResult,  // a finished attempt
};

struct Stop {
    Navigation::Page page;
    int shellTab;         // the shell's tab shown, or -1 for a page opened over the shell
    const char* itemName; // the objectName of the item that shows it
    Needs needs;

    bool isShellTab() const { return shellTab >= 0; }
};

// The shell's tabs in order, then every other page; the shell is visited through its tabs.
const std::vector<Stop>& stops();

// The name a report gives the stop: the page's own name, or the shell and the tab's label.
QString label(const Stop& stop);

} // namespace PageTour
