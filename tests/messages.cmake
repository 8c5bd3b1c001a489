# The texts of the runs' messages.
folvane_add_test(messages_text_test SOURCES messages_text_test.cpp LIBRARIES folvane_messages)
