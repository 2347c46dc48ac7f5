/*
 * Parses JSON text while following the parser's events, so that errors can name the field they
 * occurred in. Position keeps a stack with one frame per open object or array: an object frame
 * holds its current key and the keys seen so far, an array frame the index of the next element.
 * The parser's depth trims the stack, and Where joins the frames into a path.
 */
#include "platform/assets/json_document.h"

#include <set>
#include <vector>

#include "platform/assets/asset_error.h"
#include "platform/assets/json_fields.h"

namespace chainfall::platform {
namespace {

using nlohmann::json;

// Where the parser is, for messages, and the keys seen in each open object.
class Position {
public:
    bool Event(int depth, json::parse_event_t event, const json& parsed, const std::string& file) {
        Resize(depth);
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                frames.push_back({event == json::parse_event_t::array_start, 0, {}, {}});
                break;
            case json::parse_event_t::key:
                Key(parsed.get<std::string>(), file);
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The closed container's frame goes first, so Advance counts the container as one
                // element of the array around it.
                Resize(depth);
                Advance();
                break;
            case json::parse_event_t::value:
                Advance();
                break;
        }
        // Returning false would make the parser discard the value.
        return true;
    }

    // After two values of {"Tiles":[5,6, the frames hold the key Tiles and index 2, giving
    // "Tiles[2]".
    std::string Where() const {
        std::string where;
        for (const Frame& frame : frames) {
            if (frame.array) {
                where += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                where += (where.empty() ? "" : ".") + frame.key;
            }
        }
        return where.empty() ? "(document)" : where;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };

    void Resize(int depth) {
        if (frames.size() > std::size_t(depth)) frames.resize(std::size_t(depth));
    }

    void Advance() {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
    }

    void Key(const std::string& key, const std::string& file) {
        if (frames.empty()) return;
        // The key is stored before the duplicate test so that Where() names the repeated key. The
        // parser alone would accept the repetition.
        frames.back().key = key;
        if (!frames.back().keys.insert(key).second) ThrowFieldError(file, Where(), "duplicate key");
    }

    std::vector<Frame> frames;
};

}  // namespace

json ParseDocument(const std::string& text, const std::string& file) {
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        // The parser treats a NUL as the end of input and would ignore whatever follows. Bytes
        // count from 1, as in the parser's own errors.
        throw AssetError(file + ": malformed JSON at byte " + std::to_string(nul + 1) + ": a NUL byte");
    }
    Position position;
    // A duplicate key's AssetError is no json::exception, so it passes both handlers unchanged.
    // parse_error derives from json::exception and must be caught first.
    try {
        return json::parse(text, [&](int depth, json::parse_event_t event, json& parsed) {
            return position.Event(depth, event, parsed, file);
        });
    } catch (const json::parse_error& e) {
        throw AssetError(file + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    } catch (const json::exception& e) {
        // A number too large for a double, found right after the key it belongs to.
        ThrowFieldError(file, position.Where(), std::string("unreadable value: ") + e.what());
    }
}

}  // namespace chainfall::platform
