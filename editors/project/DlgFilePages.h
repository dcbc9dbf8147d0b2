// The database pages whose entries name one file each: the dedicated chara bitmaps (141),
// the pictures (237), the sound effects (199) and the pieces of music (220). Each has the
// name, "ファイル名と同じ", the path and its "参照"; the bitmap page adds the giant chara
// size, the sound and music pages a "再生" button.
#pragma once
#include "editors/project/DatabasePage.h"

// A page over records with m_strName, m_bNameFromFile and m_strPath.
template <class T>
class cDlgFilePage : public cDlgDatabasePage<T> {
public:
    cDlgFilePage(int templateId, cWnd* parent, cWndRegistry* registry, const cListKind<T>& kind,
                 cVec<T>& source, const cFileChoice& choice)
        : cDlgDatabasePage<T>(templateId, parent, registry, kind, source), m_Choice(choice)
    {
        T& target = this->m_Target;
        SetBindings(this->m_cgEditStr, {EditStrDesc(IDC_DB_NAME, &target.m_strName, 12, 1),
                                        EditStrDesc(IDC_DB_PATH, &target.m_strPath, 259, 0)});
        SetBindings(this->m_cgCheck, {CheckDesc(IDC_DB_NAME_FROM_FILE, &target.m_bNameFromFile)});
        SetBindings(this->m_cgButton, {IdDesc(IDC_DB_COUNT), IdDesc(IDC_DB_BROWSE)});
    }

    void UpdateControls() override { this->ApplyNameFromFile(IDC_DB_PATH); }

protected:
    int OnPageCommand(WPARAM wParam) override
    {
        if (LOWORD(wParam) == IDC_DB_BROWSE && HIWORD(wParam) == BN_CLICKED)
            return this->ChooseFile(IDC_DB_PATH, m_Choice);
        return 1;
    }

    const cFileChoice& m_Choice;
};

class cDlgBmpCharaExc : public cDlgFilePage<cEdBmpCharaExc> {
public:
    cDlgBmpCharaExc(int templateId, cWnd* parent, cWndRegistry* registry);
    // Besides the copy into the database, always rebuilds the dedicated chara images, so the
    // editor draws the bitmaps that were applied.
    void StoreData() override;
    void UpdateControls() override;

    cVec<cgCombo<int>> m_cgCombo;

protected:
    void AttachPageCtrls() override;
};

class cDlgPicture : public cDlgFilePage<cEdPicture> {
public:
    cDlgPicture(int templateId, cWnd* parent, cWndRegistry* registry);
};

// "再生" plays the sound effect of the edit record; a sound this page started stops when
// the page closes.
class cDlgSound : public cDlgFilePage<cEdSound> {
public:
    cDlgSound(int templateId, cWnd* parent, cWndRegistry* registry);

protected:
    int OnPageCommand(WPARAM wParam) override;
    void OnPageDestroy() override;

    int m_bPlayed = 0;
};

// "再生" plays the music of the edit record, looping; music this page started stops when the
// page closes.
class cDlgBgm : public cDlgFilePage<cEdBgm> {
public:
    cDlgBgm(int templateId, cWnd* parent, cWndRegistry* registry);

protected:
    int OnPageCommand(WPARAM wParam) override;
    void OnPageDestroy() override;

    int m_bPlayed = 0;
};

extern const char* const kCharaExcRebuildFailedText;  // "キャラの専用bmpの生成に失敗しました！"
