# Writes the form description of the start-up benchmark's yardstick (bare_window.cpp): the form's
# 79 controls with their kinds, places, texts and fonts, as plain Qt widgets. The panels, which
# are our own class, become raised QFrame panels; their captions, which only our class draws
# (blank on two panels, hidden under a button on the third), are left out.
#   cmake -DFORM=Unit1.ui -DOUTPUT=bare_window.ui -P bare_window.cmake
file(READ ${FORM} form)
string(REPLACE "<class>TForm1</class>" "<class>BareWindow</class>" form "${form}")
string(REGEX REPLACE "<customwidgets>.*</customwidgets>" "" form "${form}")
string(REGEX REPLACE "<property name=\"caption\">[^<]*<string[^>]*>[^<]*</string>[^<]*</property>"
       "" form "${form}")
string(REGEX REPLACE "<widget class=\"TPanel\" name=\"([A-Za-z0-9]+)\">"
       "<widget class=\"QFrame\" name=\"\\1\"><property name=\"frameShape\"><enum>QFrame::Panel</enum></property><property name=\"frameShadow\"><enum>QFrame::Raised</enum></property>"
       form "${form}")
if(form MATCHES "TPanel|caption")
  message(FATAL_ERROR "${FORM}: a panel or caption is left in the bare form")
endif()
file(WRITE ${OUTPUT}.tmp "${form}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
