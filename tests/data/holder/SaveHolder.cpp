// Another editor's stage save, held between its steps for the tests: it writes a stage to the
// path it is given through the real save, and once its temporary is complete and closed, before
// the move that puts it in place, it sets the event named by its second argument and waits for
// the one named by its third. Exit code 0 when the save succeeded, 1 when it failed, 2 when it
// was started wrongly.
#include <windows.h>

#include "base/Record.h"
#include "data/EdStage.h"
#include "data/StageFile.h"

namespace {
HANDLE Held = nullptr;
HANDLE Go = nullptr;

int CloseAndHold(FILE* file)
{
    const int closed = CloseNewFile(file);
    SetEvent(Held);
    WaitForSingleObject(Go, 60000);
    return closed;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    Held = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    Go = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (!Held || !Go) return 2;
    SetFileVersion(kCurrentDataVersion, 0);
    Stage.Reset();
    Stage.m_strName = "もう一つのエディター";
    const cStageSaveOps holding = {nullptr, CloseAndHold};
    SetStageSaveOps(&holding);
    return SaveStageFile(Stage, argv[1]) ? 0 : 1;
}
