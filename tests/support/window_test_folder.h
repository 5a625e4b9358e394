/*
 * Hands a window test file paths inside a QTemporaryDir, which creates the folder on construction
 * and deletes it with its contents when the object goes.
 */
#pragma once

#include <QTemporaryDir>

#include <fstream>
#include <string>

// A data folder of its own for one window test.
class WindowTestFolder {
public:
    bool Valid() const { return dir_.isValid(); }
    std::string Folder() const { return dir_.path().toStdString() + "/"; }
    std::string Path(const std::string& name) const { return Folder() + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // written out before its path is returned.
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

private:
    QTemporaryDir dir_;
};
