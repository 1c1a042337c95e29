// Encoding the system and the answer as fields.
#include "exact/exact_wire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace tebrisol {
namespace {

// Each message opens with its tag, and each decoder refuses a tag other than its own.
constexpr std::string_view kSystemTag = "tebrisol-exact-system 1";
constexpr std::string_view kAnswerTag = "tebrisol-exact-answer 1";
constexpr std::string_view kEnd = "end";

// A field is its length, a colon and its bytes: "abc" becomes "3:abc".
void Put(std::string& out, std::string_view field)
{
    out.append(std::to_string(field.size())).push_back(':');
    out.append(field);
}

// A number travels as its decimal text, so -5 becomes "2:-5".
void Put(std::string& out, long value)
{
    Put(out, std::to_string(value));
}

// Reads fields from the front of the bytes. The fields are views into those bytes, so the bytes
// must outlive every field taken.
class Fields {
public:
    explicit Fields(std::string_view bytes)
        : rest_(bytes)
    { }

    std::optional<std::string_view> Next()
    {
        // Next fails on a missing colon, an empty length, any non-digit in the length (from_chars
        // into size_t takes no sign), or fewer bytes left than the length says. "3:abc2:de" yields
        // "abc", then "de".
        const std::size_t colon = rest_.find(':');
        std::size_t size = 0;
        if (colon == std::string_view::npos || colon == 0
            || std::from_chars(rest_.data(), rest_.data() + colon, size).ptr != rest_.data() + colon
            || rest_.size() - colon - 1 < size)
            return std::nullopt;
        const std::string_view field = rest_.substr(colon + 1, size);
        rest_.remove_prefix(colon + 1 + size);
        return field;
    }

    std::optional<long> Number()
    {
        const std::optional<std::string_view> field = Next();
        long value = 0;
        if (!field
            || std::from_chars(field->data(), field->data() + field->size(), value).ptr
                != field->data() + field->size())
            return std::nullopt;
        return value;
    }

    bool Done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Bounds the counts before anything is read: up to kLargestCount squared values and results, and
// up to kLargestCount unknowns.
constexpr long kLargestCount = 100000;

} // namespace

// The field order is tag, separator, n, program, value count, values, result count, results;
// DecodeSystem reads them in the same order.
std::string EncodeSystem(const TypedSystem& system)
{
    std::string out;
    Put(out, kSystemTag);
    Put(out, system.separator);
    Put(out, system.n);
    Put(out, static_cast<long>(system.program));
    Put(out, static_cast<long>(system.values.size()));
    for (const std::string& value : system.values)
        Put(out, value);
    Put(out, static_cast<long>(system.results.size()));
    for (const std::string& result : system.results)
        Put(out, result);
    return out;
}

std::optional<TypedSystem> DecodeSystem(std::string_view bytes)
{
    Fields fields(bytes);
    TypedSystem system;
    const auto tag = fields.Next();
    const auto separator = fields.Next();
    const auto n = fields.Number();
    const auto program = fields.Number();
    // Only 0 to 2 are accepted for program before it is cast to SolveOutcome.
    if (!tag || *tag != kSystemTag || !separator || !n || !program || *program < 0 || *program > 2)
        return std::nullopt;
    system.separator = *separator;
    system.n = static_cast<int>(*n);
    system.program = static_cast<SolveOutcome>(*program);
    // Both lists are read alike, each as a count followed by that many fields. n is not compared
    // with the counts here; SolveExactly does that.
    for (std::vector<std::string>* list : { &system.values, &system.results }) {
        const auto count = fields.Number();
        if (!count || *count < 0 || *count > kLargestCount * kLargestCount)
            return std::nullopt;
        for (long i = 0; i < *count; ++i) {
            const auto field = fields.Next();
            if (!field)
                return std::nullopt;
            list->emplace_back(*field);
        }
    }
    // Trailing bytes after the last result make the whole system invalid.
    if (!fields.Done())
        return std::nullopt;
    return system;
}

std::string EncodeAnswer(const ExactAnswer& answer)
{
    std::string out;
    Put(out, kAnswerTag);
    Put(out, static_cast<long>(answer.kind));
    Put(out, static_cast<long>(answer.program));
    Put(out, static_cast<long>(answer.unknowns.size()));
    for (const ExactUnknown& unknown : answer.unknowns) {
        Put(out, unknown.text);
        // The two flags share one number: free is 1 and right is 2, so a free unknown that is also
        // right is sent as 3.
        Put(out, (unknown.free ? 1 : 0) + (unknown.right ? 2 : 0));
        Put(out, unknown.digits);
    }
    Put(out, kEnd);
    return out;
}

std::optional<ExactAnswer> DecodeAnswer(std::string_view bytes)
{
    Fields fields(bytes);
    ExactAnswer answer;
    const auto tag = fields.Next();
    const auto kind = fields.Number();
    const auto program = fields.Number();
    const auto count = fields.Number();
    if (!tag || *tag != kAnswerTag || !kind || *kind < 0 || *kind > 4 || !program || *program < 0
        || *program > 2 || !count || *count < 0 || *count > kLargestCount)
        return std::nullopt;
    answer.kind = static_cast<ExactKind>(*kind);
    answer.program = static_cast<SolveOutcome>(*program);
    for (long i = 0; i < *count; ++i) {
        const auto text = fields.Next();
        const auto flags = fields.Number();
        const auto digits = fields.Number();
        if (!text || !flags || !digits)
            return std::nullopt;
        // The bits are unpacked as EncodeAnswer packed them: 1 is free and 2 is right.
        answer.unknowns.push_back({ std::string(*text), (*flags & 1) != 0, (*flags & 2) != 0,
            static_cast<int>(*digits) });
    }
    const auto end = fields.Next();
    if (!end || *end != kEnd || !fields.Done())
        return std::nullopt;
    return answer;
}

// write can take fewer bytes than offered, so the loop resumes at done; a write interrupted by a
// signal is retried.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

namespace {

// One byte of payload and room for one descriptor.
struct DescriptorMessage {
    // msghdr points into this object's own members, so a copy would point into the original;
    // copying is therefore deleted.
    DescriptorMessage()
    {
        message.msg_iov = &payload;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
    DescriptorMessage(const DescriptorMessage&) = delete;
    DescriptorMessage& operator=(const DescriptorMessage&) = delete;

    char byte = 0;
    iovec payload { &byte, 1 };
    // Room for exactly one int descriptor, aligned as cmsghdr needs.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message {};
};

} // namespace

// The descriptor rides as SCM_RIGHTS control data beside the one payload byte, because a message
// with no data carries no control data on a stream socket. MSG_NOSIGNAL turns a closed peer into
// an error instead of SIGPIPE. Success means the one byte went out.
bool SendDescriptor(int socket, int fd)
{
    DescriptorMessage m;
    cmsghdr* header = CMSG_FIRSTHDR(&m.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    ssize_t sent;
    while ((sent = sendmsg(socket, &m.message, MSG_NOSIGNAL)) < 0 && errno == EINTR) { }
    return sent == 1;
}

int ReceiveDescriptor(int socket)
{
    DescriptorMessage m;
    ssize_t got;
    // MSG_CMSG_CLOEXEC marks the received descriptor close-on-exec. A return of 0 means the socket
    // closed, which leaves header null and the result -1.
    while ((got = recvmsg(socket, &m.message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) { }
    const cmsghdr* header = got == 1 ? CMSG_FIRSTHDR(&m.message) : nullptr;
    if (header == nullptr || header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
        return -1;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    return fd;
}

} // namespace tebrisol
