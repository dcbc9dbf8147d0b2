// What the chara data window does for its later pages. The flow page (page 4 of the window)
// reaches the window through this: the window gives every page a pointer to itself when it
// makes them. Without a host a page syncs nothing and offers no stepping.
#pragma once

class cEdChara;

class cCharaPageHost {
public:
    virtual ~cCharaPageHost() {}
    // Copies data into every page but page `page` (0 to 3), as a page that loses the focus
    // hands its record on.
    virtual void SyncPages(const cEdChara& data, int page) = 0;
    // Stores data at the current entry of the palette's working copy and moves to the entry
    // `step` (-1 or +1) away, wrapping past entry 0: the new entry, which the page then edits;
    // null when the window edits no palette entry.
    virtual cEdChara* StepEntry(const cEdChara& data, int step) = 0;
    // The palette index shown as "No.%d"; -1 when the window edits no palette entry (a placed
    // chara or the default chara), and the label and the arrows are hidden.
    virtual int EntryNumber() const = 0;
};
