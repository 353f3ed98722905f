#include "editing/line_session.hpp"

namespace cmdcode::editing {

LineSession& lineSession() {
  static LineSession session;
  return session;
}

}  // namespace cmdcode::editing
