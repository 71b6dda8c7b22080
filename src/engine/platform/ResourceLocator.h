#pragma once

#include <string>
#include <vector>

namespace Engine {

// Finds the folder of read-only data packed with the program at run time, so the same build
// runs from its build tree, from an installed prefix moved anywhere, or from a folder the
// person names. Nothing is compiled in: every place is relative to the executable's folder.
//
// The places, in order: the folder the environment names (used alone: a person who points
// somewhere means it), the installed folder, the build tree's folder. The first that exists is
// the answer if it holds every required entry; an existing but incomplete folder is an error
// naming it rather than a silent fall through to another copy.
class ResourceLocator {
public:
    struct Request {
        std::string overrideFolder;   // from the environment; empty when unset
        std::string overrideName;     // the environment variable, for the messages
        std::string executableFolder; // absolute; empty when the device cannot tell
        std::vector<std::string> relativeFolders; // from the executable's folder, in order
        std::vector<std::string> required;        // relative paths a complete folder holds
    };

    struct Result {
        bool ok = false;
        std::string folder; // normalised, without a trailing slash
        std::string error;  // for the person at the terminal, naming the folders looked in
    };

    static Result Find(const Request& request);
    // The required entries missing from folder, in the order asked.
    static std::vector<std::string> Missing(const std::string& folder, const std::vector<std::string>& required);
    // The places Find looks, in its order, normalised.
    static std::vector<std::string> Candidates(const Request& request);
};

} // namespace Engine
