#pragma once
// Platform services the data layer needs: where the data file lives and where
// the platform's pictures are installed.

#include <QString>

class Global
{
public:
    // Full path of `file` in the data folder of `app`:
    // $XDG_DATA_HOME/<app>/<file>, by default ~/.local/share/<app>/<file>.
    // Missing folders on the way are created owner-only (0700), each made
    // durable in its parent before the next, so that a power cut after the
    // first change cannot take the data file's folder away. When that fails
    // the path is still returned and folderError() says why.
    static QString applicationFileName(const QString& app, const QString& file);
    // Why the last applicationFileName could not make its folder, durably;
    // empty when it could or had no need to.
    static QString folderError();

    // Syncs a folder's entries: 0 or -errno. Tests put one of their own in.
    using FolderSync = int (*)(const char* folder);
    static void setFolderSync(FolderSync sync);
    // The same path, with nothing created: for those that only read.
    static QString applicationFilePath(const QString& app, const QString& file);

    // Sets QPEDIR, when it is unset, to the folder holding our pictures: the
    // installed one beside the program when present, else the build tree's.
    // Called before anything reads QPEDIR. `installed` is that folder from
    // the program's own: a program installed elsewhere than bin/ names it.
    static void initQpeDir(const char* installed = "../share/pavelin");
};
