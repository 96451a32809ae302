<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!--
  The window's own texts beyond the form (the checks window, the form's context menu, its file
  dialogs and what the form tells after a press) in the form's Chinese, for the window's default
  language zh; their sources are English, which the language en shows. The checks' own texts
  (meanings, verdict words, reasons, the switching period's words) come from the core's
  catalogue, not from here.
-->
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>quenvar::ui::ChecksWindow</name>
    <message>
        <extracomment>the window title and the name of the list of checks</extracomment>
        <source>Design checks</source>
        <translation>设计校核</translation>
    </message>
    <message>
        <extracomment>the window title with the counts, %1 as "1 项失败，3 项警告"</extracomment>
        <source>Design checks — %1</source>
        <translation>设计校核 — %1</translation>
    </message>
    <message>
        <extracomment>why the period is not drawn; %1 is the reason in the window's language</extracomment>
        <source>Not drawn: %1</source>
        <translation>未绘制：%1</translation>
    </message>
    <message>
        <source>Summary of the checks</source>
        <translation>校核摘要</translation>
    </message>
    <message>
        <source>How the design came to be</source>
        <translation>设计的由来</translation>
    </message>
    <message>
        <extracomment>column heading</extracomment>
        <source>Verdict</source>
        <translation>结论</translation>
    </message>
    <message>
        <extracomment>column heading</extracomment>
        <source>Check</source>
        <translation>校核项</translation>
    </message>
    <message>
        <extracomment>column heading</extracomment>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <extracomment>column heading</extracomment>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>The checks in their groups; Ctrl+C copies the full digits of the selected value</source>
        <translation>按分组列出的校核项；Ctrl+C 复制所选数值的全部位数</translation>
    </message>
    <message>
        <extracomment>context menu of the list of checks</extracomment>
        <source>Copy the full value</source>
        <translation>复制完整数值</translation>
    </message>
    <message>
        <source>The selected check</source>
        <translation>所选校核项</translation>
    </message>
    <message>
        <source>Select a check to read its meaning, formula, source and limit.</source>
        <translation>选择一项校核，查看其含义、公式、出处与限值。</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Verdict: %1</source>
        <translation>结论：%1</translation>
    </message>
    <message>
        <source>Value: %1</source>
        <translation>数值：%1</translation>
    </message>
    <message>
        <source>Limit: %1</source>
        <translation>限值：%1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>原因：%1</translation>
    </message>
    <message>
        <source>Formula: %1</source>
        <translation>公式：%1</translation>
    </message>
    <message>
        <source>Source: %1</source>
        <translation>出处：%1</translation>
    </message>
</context>
<context>
    <name>quenvar::ui::DesignActions</name>
    <message>
        <extracomment>file dialog filters</extracomment>
        <source>Design files (*.json);;All files (*)</source>
        <translation>设计文件 (*.json);;所有文件 (*)</translation>
    </message>
    <message>
        <extracomment>file dialog filters</extracomment>
        <source>PDF files (*.pdf);;All files (*)</source>
        <translation>PDF 文件 (*.pdf);;所有文件 (*)</translation>
    </message>
    <message>
        <extracomment>file dialog title</extracomment>
        <source>Open design</source>
        <translation>打开设计</translation>
    </message>
    <message>
        <extracomment>file dialog title</extracomment>
        <source>Save design</source>
        <translation>保存设计</translation>
    </message>
    <message>
        <extracomment>file dialog title</extracomment>
        <source>Write report</source>
        <translation>生成报告</translation>
    </message>
    <message>
        <extracomment>context menu of the form</extracomment>
        <source>Open design…</source>
        <translation>打开设计…</translation>
    </message>
    <message>
        <extracomment>context menu of the form</extracomment>
        <source>Save design…</source>
        <translation>保存设计…</translation>
    </message>
    <message>
        <extracomment>context menu of the form</extracomment>
        <source>Write report…</source>
        <translation>生成报告…</translation>
    </message>
    <message>
        <extracomment>context menu of the form</extracomment>
        <source>Design checks</source>
        <translation>设计校核</translation>
    </message>
    <message>
        <extracomment>why a press stopped, and the field it was reading</extracomment>
        <source>%1 (reading %2)</source>
        <translation>%1（读取 %2 时）</translation>
    </message>
    <message>
        <extracomment>tooltip of a result field that a stopped press left</extracomment>
        <source>Not set by this press: %1 stopped at step %2 (%3): %4</source>
        <translation>本次未设置：%1 在第 %2 步（%3）停止：%4</translation>
    </message>
    <message>
        <extracomment>tooltip line of a form field: check, verdict word, reason</extracomment>
        <source>%1: %2 — %3</source>
        <translation>%1：%2 — %3</translation>
    </message>
</context>
</TS>
