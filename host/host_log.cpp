#include "host/host_log.h"

#include "platform/msg/msg_sink_testing.h"

#include <cstdio>

namespace {

HOST_LOG_COUNTS& own_lines() {
    static HOST_LOG_COUNTS counts;
    return counts;
}

void count_posted(const MSG_RECORD& record, HOST_LOG_COUNTS& counts) {
    switch (record.post_type) {
    case MSG_POST_ERROR:
        ++counts.errors;
        break;
    case MSG_POST_WARNING:
        ++counts.warnings;
        break;
    case MSG_POST_INFO:
        ++counts.info;
        break;
    }
    for (const MSG_RECORD& sub : record.sub_msgs) count_posted(sub, counts);
}

}  // namespace

void host_log(HOST_SEVERITY severity, const std::string& text) {
    const char* label = "Info";
    switch (severity) {
    case HOST_SEVERITY::INFO:
        ++own_lines().info;
        break;
    case HOST_SEVERITY::WARNING:
        label = "Warning";
        ++own_lines().warnings;
        break;
    case HOST_SEVERITY::ERROR:
        label = "Error";
        ++own_lines().errors;
        break;
    }
    std::printf("%s: %s\n", label, text.c_str());
    std::fflush(stdout);
}

void host_info(const std::string& text) { host_log(HOST_SEVERITY::INFO, text); }
void host_warning(const std::string& text) { host_log(HOST_SEVERITY::WARNING, text); }
void host_error(const std::string& text) { host_log(HOST_SEVERITY::ERROR, text); }

HOST_LOG_COUNTS host_log_counts() {
    HOST_LOG_COUNTS counts = own_lines();
    const MSG_SINK& sink = MSG_SINK::get();
    for (const MSG_RECORD& record : sink.messages()) count_posted(record, counts);
    counts.debug = static_cast<int>(sink.debug_lines().size());
    return counts;
}
