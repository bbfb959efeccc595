<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>FileList</name>
    <message>
        <source>文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>New name</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Z: take back the renaming of %1 in %2, %3 files</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Shift+Z: redo the renaming of %1 in %2, %3 files</translation>
    </message>
    <message>
        <source>没有可撤销的改名</source>
        <translation>Nothing left to take back</translation>
    </message>
    <message>
        <source>没有可重做的改名</source>
        <translation>Nothing left to redo</translation>
    </message>
    <message>
        <source>%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>The renaming of %1 was cut short: the history holds %2 files; the last few renamed may be missing from it</translation>
    </message>
    <message>
        <source>%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Taking back at %1 was cut short: the history holds %2 files; the last few moved back may be missing from it</translation>
    </message>
    <message>
        <source>%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>The redo of %1 was cut short: the history holds %2 files; the last few renamed may be missing from it</translation>
    </message>
    <message>
        <source>改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销</source>
        <translation>The rename history lacks its latest records (its file was emptied or its WAL deleted): those renames can no longer be taken back</translation>
    </message>
    <message>
        <source>改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史</source>
        <translation>The rename history was damaged or not this program&apos;s: it was kept aside as %1 and a new one begun</translation>
    </message>
    <message>
        <source>%1 个所选文件夹已被移动或替换，其中的文件未动</source>
        <translation>%1 chosen folders were moved or replaced; the files in them were left alone</translation>
    </message>
    <message>
        <source>改名历史被另一个程序锁住</source>
        <translation>the rename history is locked by another program</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘已满</source>
        <translation>the rename history's disk is full</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘没有回应</source>
        <translation>the rename history's disk does not answer</translation>
    </message>
    <message>
        <source>改名历史写入失败</source>
        <translation>the rename history could not be written</translation>
    </message>
    <message>
        <source>%1，本次改名仅可在本窗口撤销</source>
        <translation>%1: only this window can take this batch back</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>添加文件</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>从列表中移除</source>
        <translation>Remove from the list</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>Add files…</translation>
    </message>
</context>
<context>
    <name>LogPlaceNote</name>
    <message>
        <source>本次改名记录在：%1</source>
        <translation>This batch is logged in: %1</translation>
    </message>
    <message>
        <source>本次改名无法记录：日志可以放的文件夹都不能用（%1）</source>
        <translation>This batch cannot be logged: none of the log&apos;s folders can be used (%1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请选择您要查找的文件夹并单击‘确定’按钮！</source>
        <translation>Choose the folder to search and click ‘OK’!</translation>
    </message>
    <message>
        <source>批量增加前缀</source>
        <translation>Add prefix</translation>
    </message>
    <message>
        <source>批量增加后缀</source>
        <translation>Add suffix</translation>
    </message>
    <message>
        <source>批量替换内容</source>
        <translation>Replace text</translation>
    </message>
    <message>
        <source>由前向后增加</source>
        <translation>Insert at start</translation>
    </message>
    <message>
        <source>由后向前增加</source>
        <translation>Insert at end</translation>
    </message>
    <message>
        <source>以关键字分割保留前部分</source>
        <translation>Split, keep before</translation>
    </message>
    <message>
        <source>以关键字分割保留后部分</source>
        <translation>Split, keep after</translation>
    </message>
    <message>
        <source>保留关键字和前部分</source>
        <translation>Keep up to keyword</translation>
    </message>
    <message>
        <source>保留关键字和后部分</source>
        <translation>Keep from keyword</translation>
    </message>
    <message>
        <source>Vantorel1.0      ＢＹ：Quessin</source>
        <translation>Vantorel1.0      BY: Quessin</translation>
    </message>
    <message>
        <source>文件夹地址：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>文件名标识：</source>
        <translation>Name has:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>新版本支持文件夹拖拽了哦，快来试试吧！</source>
        <translation>New: drop files and folders here!</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>File list</translation>
    </message>
    <message>
        <source>选择改名方式</source>
        <translation>Rename mode</translation>
    </message>
    <message>
        <source>欲查找的文字：</source>
        <translation>Text to find:</translation>
    </message>
    <message>
        <source>欲替换的文字：</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>一键Vantorel</source>
        <translation>Rename them</translation>
    </message>
    <message>
        <source>欲搜索的文字：</source>
        <translation>Text to find:</translation>
    </message>
    <message>
        <source>被分割的关键字：</source>
        <translation>Split at:</translation>
    </message>
    <message>
        <source>以分割的关键字：</source>
        <translation>Keyword:</translation>
    </message>
    <message>
        <source>欲增加的文字：</source>
        <translation>Text to add:</translation>
    </message>
    <message>
        <source>欲修改的文字：</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>增加文字的位置：</source>
        <translation>At position:</translation>
    </message>
    <message>
        <source>按 Ctrl+Z 可撤销上一次改名</source>
        <translation>Ctrl+Z takes the last batch back</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>撤销中</source>
        <translation>Taking back</translation>
    </message>
    <message>
        <source>等待文件系统响应…</source>
        <translation>Waiting for the file system to answer…</translation>
    </message>
    <message>
        <source>改名进行中，尚未检查</source>
        <translation>Renaming under way: not checked yet</translation>
    </message>
    <message>
        <source>文件系统没有回应，尚未检查</source>
        <translation>The file system does not answer: not checked yet</translation>
    </message>
    <message>
        <source>重做中</source>
        <translation>Redoing</translation>
    </message>
    <message>
        <source>改名中</source>
        <translation>Renaming</translation>
    </message>
    <message>
        <source>未改名：%1</source>
        <translation>Nothing renamed: %1</translation>
    </message>
    <message>
        <source>查找中</source>
        <translation>Searching</translation>
    </message>
</context>
<context>
    <name>NewNameColumn</name>
    <message>
        <source>（未核对）</source>
        <translation>(unchecked) </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1) </translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncement</name>
    <message>
        <source>已改名 %1 个，未改名 %2 个</source>
        <translation>Renamed %1, kept %2</translation>
    </message>
    <message>
        <source>已撤销 %1 个，未撤销 %2 个</source>
        <translation>Undone %1, failed %2</translation>
    </message>
    <message>
        <source>%1，Ctrl+Z 撤销</source>
        <translation>%1 · Ctrl+Z undoes</translation>
    </message>
    <message>
        <source>%1，Ctrl+Shift+Z 重做</source>
        <translation>%1 · Ctrl+Y redoes</translation>
    </message>
    <message>
        <source>找到 %1 个文件</source>
        <translation>Files found: %1</translation>
    </message>
    <message>
        <source>“%1”中没有找到文件</source>
        <translation>No file found in “%1”</translation>
    </message>
    <message>
        <source>“%1”中没有找到名字含“%2”的文件</source>
        <translation>No file named with “%2” in “%1”</translation>
    </message>
    <message>
        <source>列表中有 %1 个文件</source>
        <translation>Files listed: %1</translation>
    </message>
</context>
<context>
    <name>RowTexts</name>
    <message>
        <source>尚未选择改名方式</source>
        <translation>no rename mode chosen yet</translation>
    </message>
    <message>
        <source>新路径与原路径相同</source>
        <translation>the new path is the old one</translation>
    </message>
    <message>
        <source>目标已存在</source>
        <translation>the target exists</translation>
    </message>
    <message>
        <source>新路径的文件夹不存在</source>
        <translation>the new path&apos;s folder does not exist</translation>
    </message>
    <message>
        <source>前面的行先占用</source>
        <translation>taken by an earlier row</translation>
    </message>
    <message>
        <source>文件已不在原处</source>
        <translation>the file is no longer there</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>no permission</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>新路径不是有效的文件名</source>
        <translation>the new path is not a valid file name</translation>
    </message>
    <message>
        <source>目标在另一个文件系统上</source>
        <translation>the target is on another file system</translation>
    </message>
    <message>
        <source>新路径经过符号链接</source>
        <translation>the new path goes through a symbolic link</translation>
    </message>
    <message>
        <source>所选文件夹已被移动或替换</source>
        <translation>The chosen folder was moved or replaced</translation>
    </message>
    <message>
        <source>新路径含有“.”或“..”文件夹</source>
        <translation>The new path holds a “.” or “..” folder</translation>
    </message>
    <message>
        <source>已不是列出时的文件</source>
        <translation>No longer the file that was listed</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符“%1”</source>
        <translation>the new name holds a character this file system does not allow: “%1”</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符</source>
        <translation>the new name holds a character this file system does not allow</translation>
    </message>
    <message>
        <source>新文件名是此文件系统保留的名称</source>
        <translation>the new name is one this file system reserves</translation>
    </message>
    <message>
        <source>新文件名在此文件系统上不能以“.”或空格结尾</source>
        <translation>the new name may not end in “.” or a space on this file system</translation>
    </message>
    <message>
        <source>新文件名对此文件系统太长</source>
        <translation>the new name is too long for this file system</translation>
    </message>
    <message>
        <source>系统会拒绝</source>
        <translation>the system would refuse</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>上次改名失败：</source>
        <translation>The last rename failed: </translation>
    </message>
    <message>
        <source>撤销失败：</source>
        <translation>Undo failed: </translation>
    </message>
    <message>
        <source>
文件仍在：</source>
        <translation>
The file is still at: </translation>
    </message>
    <message>
        <source>
文件现在在：</source>
        <translation>
The file is now at: </translation>
    </message>
    <message>
        <source>将改名，但文件夹部分也会改变：文件将移到另一个文件夹</source>
        <translation>Will be renamed, but the folder part changes too: the file moves to another folder</translation>
    </message>
    <message>
        <source>将改名</source>
        <translation>Will be renamed</translation>
    </message>
    <message>
        <source>不会改名：新路径处已有文件</source>
        <translation>Will not be renamed: a file exists at the new path</translation>
    </message>
    <message>
        <source>不会改名：没有权限更改所在的文件夹</source>
        <translation>Will not be renamed: no permission to change its folder</translation>
    </message>
    <message>
        <source>不会改名：</source>
        <translation>Will not be renamed: </translation>
    </message>
    <message>
        <source>（尚未与前面的行核对）</source>
        <translation> (not yet checked against the rows above)</translation>
    </message>
    <message>
        <source>
原路径：</source>
        <translation>
Old path: </translation>
    </message>
    <message>
        <source>
新路径：</source>
        <translation>
New path: </translation>
    </message>
    <message>
        <source>将改名 %1 个</source>
        <translation>%1 will be renamed</translation>
    </message>
    <message>
        <source>；不会改名 %1 个（%2）</source>
        <translation>; %1 will not (%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>这是文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>新路径处是一个文件夹</source>
        <translation>a folder is at the new path</translation>
    </message>
    <message>
        <source>文件或文件夹正被使用</source>
        <translation>the file or folder is in use</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>the file is being run</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>an input/output error</translation>
    </message>
    <message>
        <source>符号链接太多或成环</source>
        <translation>too many symbolic links, or a loop</translation>
    </message>
    <message>
        <source>不能这样改名（例如把文件夹移进它自己里面）</source>
        <translation>this rename is not possible (a folder into itself, say)</translation>
    </message>
    <message>
        <source>文件夹中的链接数已达上限</source>
        <translation>the folder has too many links</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>网络文件已失效，请重新打开文件夹</source>
        <translation>the network file is stale; open the folder again</translation>
    </message>
    <message>
        <source>文件所在的设备已断开</source>
        <translation>the device of the file is gone</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>文件系统不支持这种改名</source>
        <translation>the file system does not support this rename</translation>
    </message>
    <message>
        <source>操作被打断，请重试</source>
        <translation>interrupted; try again</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>system error (number %1)</translation>
    </message>
    <message>
        <source>新路径处已不是改名时的那个文件，未撤销</source>
        <translation>another file is now at the new path; not taken back</translation>
    </message>
    <message>
        <source>不会改名：这是文件夹。要改名其中的文件，请把文件夹输入或拖到“文件夹地址”，再按“查找”</source>
        <translation>Will not be renamed: it is a folder. To rename the files in it, type or drop the folder into “Folder:”, then press “Find”</translation>
    </message>
    <message>
        <source>文件名中没有“.”</source>
        <translation>the name has no “.”</translation>
    </message>
    <message>
        <source>主名中没有关键字</source>
        <translation>the base name lacks the keyword</translation>
    </message>
    <message>
        <source>不会改名：“%1”先改名到了同一个新路径</source>
        <translation>Will not be renamed: “%1” takes the same new path first</translation>
    </message>
    <message>
        <source>主名中没有“%1”</source>
        <translation>the base name has no “%1”</translation>
    </message>
    <message>
        <source>“%1”先占用</source>
        <translation>“%1” takes it first</translation>
    </message>
</context>
</TS>
