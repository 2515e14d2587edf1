#pragma once
// Temporary folders as the kit's data root, "user:", "common:" and "desktop:",
// for tests of file users that need no started platform. The kit's folders and
// resource map are put back when the object goes.
#include "platform/TFile.h"
#include "support/TempDir.h"

class TempFolders {
public:
    TempFolders() : mSavedFolders(TFile::GetFolders()), mSavedMap(TFile::GetResourceMap()) {
        TFolders folders;
        folders.data = data.str() + "/";
        folders.user = user.str() + "/";
        folders.common = common.str() + "/";
        folders.desktop = desktop.str() + "/";
        TFile::SetFolders(folders);
        rescan();
    }
    ~TempFolders() {
        TFile::SetFolders(mSavedFolders);
        TFile::GetResourceMap() = mSavedMap;
    }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    // Registers the data root's files as assets again (after writing some).
    void rescan() const { TFile::ScanFolderForResources(TFile::GetFolders().data); }

    TempDir data, user, common, desktop;

private:
    TFolders mSavedFolders;
    TResourceMap mSavedMap;
};
