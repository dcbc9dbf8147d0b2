// Runs the code checker with scripted prompts and collects what it showed and did.
#pragma once
#include <string>
#include <vector>

#include "data/EdSystem.h"
#include "editors/flow/ExprCheck.h"
#include "tests/support/ScriptedPrompts.h"

struct cCheckRun {
    int m_nResult = -1;
    std::vector<std::string> m_vMessages;
    std::vector<std::string> m_vCaptions;
    cExprTrace m_Trace;
};

inline cCheckRun RunCheck(const std::string& line)
{
    cScriptedPrompts prompts;
    cCheckRun run;
    run.m_nResult = CheckExpression(line.c_str(), &run.m_Trace);
    for (const cSeenPrompt& seen : prompts.Seen()) {
        run.m_vMessages.push_back(seen.text);
        run.m_vCaptions.push_back(seen.caption);
    }
    return run;
}

// Sets the code command's compatibility flag for one scope.
class cCompatCodeExpr {
public:
    explicit cCompatCodeExpr(int flag) : m_nSaved(SystemData.m_bCompatCodeExpr)
    {
        SystemData.m_bCompatCodeExpr = flag;
    }
    ~cCompatCodeExpr() { SystemData.m_bCompatCodeExpr = m_nSaved; }

private:
    int32_t m_nSaved;
};
