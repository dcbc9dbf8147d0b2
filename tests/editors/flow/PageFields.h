// Tables of the fields of a command page: what the user sets in each control and what the
// command's field holds after OK; one run writes them all, a second run on the stored command
// reads them back and is cancelled.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "CmdEditFixture.h"
#include "data/EdCommand.h"

struct cPageField {
    int id;
    const char* typed;  // typed into an edit; null for a check box state or a combo position
    int choice;         // the check box state or the combo box position when typed is null
    std::function<int(const cEdCommand&)> read;
    int expected;       // the field after OK
};

// One case of a page's enabling rules: the command the page opens on, the user's actions,
// the items expected enabled and disabled, and more checks before Cancel.
struct cPageRule {
    const char* name;
    int kind;
    std::function<void(cEdCommand&)> setup;
    std::function<void(HWND)> act;
    std::vector<int> enabled;
    std::vector<int> disabled;
    std::function<void(HWND)> check;
};

// An existing command of a chara kind: its parameters sized and zero, a movement record for
// the kinds that keep their values there.
cEdCommand BlankCommand(int kind);

// The string input dialog while it is open.
HWND StringInput();
// Clicks the button and waits for the click's end: true when no string input dialog opened
// meanwhile (one that does is closed).
bool ClickAsksNothing(HWND page, int button);

// Reads parameter i of a command.
std::function<int(const cEdCommand&)> ParamOf(int i);

// The fixture of the stage, game and status pages: named common and stage variables, items
// in both palettes, the scroll states, and no data window open.
class PageFieldTest : public CmdEditTest {
protected:
    void SetUp() override;

    // Runs the page of kind over cmd: prepare (when given) acts first, then every field is
    // set in order and the page confirmed; each field must then hold its value. The page is
    // opened again over the result, must show every value, and is cancelled, which leaves the
    // command unchanged. cmd holds the result.
    void WriteAndReadBack(int kind, cEdCommand& cmd, const std::vector<cPageField>& fields,
                          const std::function<void(HWND)>& prepare = nullptr);
    // Runs each case's page over its command, checks its rules and cancels, which leaves the
    // command as it was.
    void CheckRules(const std::vector<cPageRule>& cases);
};
