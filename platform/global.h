#pragma once
// Platform services the data layer needs: where the data file lives and where
// the platform's pictures are installed.

#include <QString>

class Global
{
public:
    // Full path of `file` in the data folder of `app`:
    // $XDG_DATA_HOME/<app>/<file>, by default ~/.local/share/<app>/<file>.
    // The folder is created owner-only (0700) when missing; when that fails the
    // path is still returned and opening the file reports the problem.
    static QString applicationFileName(const QString& app, const QString& file);
    // The same path, with nothing created: for those that only read.
    static QString applicationFilePath(const QString& app, const QString& file);

    // Sets QPEDIR, when it is unset, to the folder holding our pictures: the
    // installed one beside the program when present, else the build tree's.
    // Called before anything reads QPEDIR.
    static void initQpeDir();
};
