#pragma once
// Saving and loading class files. Class files are not built yet: both requests only log so.
namespace tomo {

class QorClassFileSaver {
public:
    static void RequestToSaveToFile();
    static void RequestToLoadFile();
};

}  // namespace tomo
